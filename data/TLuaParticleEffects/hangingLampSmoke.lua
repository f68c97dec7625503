-- Thin smoke curling up from a lamp.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/dust"
rate = 12
maxParticles = 40
life = 2400
lifeVariance = 500
speed = 30
speedVariance = 10
direction = -90
spread = 30
gravityX = 6
radius = 4
sizeStart = 0.5
sizeEnd = 2.2
spin = 30
colourStart = {0.7, 0.7, 0.7}
colourEnd = {0.5, 0.5, 0.5}
alphaStart = 0
alphaMid = 0.5
alphaEnd = 0
blend = "alpha"
