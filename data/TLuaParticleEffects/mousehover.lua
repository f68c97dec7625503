-- A small ring of twinkles under the pointer over a hidden object.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/spark"
rate = 14
maxParticles = 16
life = 600
lifeVariance = 150
speed = 10
speedVariance = 5
spread = 360
radius = 14
sizeStart = 0.5
sizeEnd = 0.2
spin = 120
colourStart = {1.0, 1.0, 0.8}
colourEnd = {1.0, 0.9, 0.5}
alphaStart = 0
alphaMid = 1
alphaEnd = 0
blend = "add"
