-- A small flame: a torch or a lamp burning.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/glow"
rate = 40
maxParticles = 50
life = 600
lifeVariance = 200
speed = 50
speedVariance = 20
direction = -90
spread = 30
radius = 5
sizeStart = 0.5
sizeEnd = 0.1
colourStart = {1.0, 0.85, 0.3}
colourEnd = {0.9, 0.25, 0.05}
alphaStart = 1
alphaEnd = 0
blend = "add"
