-- Glittering dust where a gem or tile settles.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/spark"
burst = 20
rate = 10
duration = 600
maxParticles = 40
life = 900
lifeVariance = 250
speed = 50
speedVariance = 25
spread = 360
radius = 16
sizeStart = 0.5
sizeEnd = 0.1
spin = 150
colourStart = {0.8, 0.95, 1.0}
colourEnd = {0.5, 0.7, 1.0}
alphaStart = 1
alphaEnd = 0
blend = "add"
