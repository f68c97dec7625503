-- A ring of sparks bursting out when an item is put in its place.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/spark"
burst = 40
rate = 0
maxParticles = 40
life = 900
lifeVariance = 200
speed = 140
speedVariance = 40
spread = 360
sizeStart = 0.8
sizeEnd = 0.2
spin = 200
colourStart = {1.0, 1.0, 0.85}
colourEnd = {1.0, 0.7, 0.2}
alphaStart = 1
alphaEnd = 0
blend = "add"
