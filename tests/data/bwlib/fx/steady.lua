-- A plain emitter for tests: 100 particles a second, each living one second.
texture = "TLuaParticleEffects/Textures/spark"
rate = 100
maxParticles = 500
life = 1000
speed = 0
sizeStart = 1
sizeEnd = 1
alphaStart = 1
alphaEnd = 1
