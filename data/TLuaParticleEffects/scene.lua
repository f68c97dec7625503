-- A gentle shimmer on a place the player can go to.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/spark"
rate = 4
maxParticles = 10
life = 1200
lifeVariance = 300
speed = 8
speedVariance = 4
direction = -90
spread = 60
radius = 24
sizeStart = 0.3
sizeEnd = 0.7
spin = 60
colourStart = {0.9, 1.0, 0.9}
colourEnd = {0.7, 1.0, 0.6}
alphaStart = 0
alphaMid = 0.9
alphaEnd = 0
blend = "add"
