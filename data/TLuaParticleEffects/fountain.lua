-- Water rising and falling back when the water-ring puzzle is solved.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/drop"
rate = 90
maxParticles = 200
life = 1400
lifeVariance = 200
speed = 260
speedVariance = 40
direction = -90
spread = 24
gravityY = 380
radius = 4
sizeStart = 0.8
sizeEnd = 0.4
colourStart = {0.75, 0.9, 1.0}
colourEnd = {0.4, 0.6, 0.9}
alphaStart = 0.9
alphaEnd = 0
blend = "alpha"
