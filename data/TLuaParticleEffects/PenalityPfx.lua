-- A red puff where a wrong click costs points.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/dust"
burst = 14
rate = 0
maxParticles = 14
life = 700
lifeVariance = 150
speed = 50
speedVariance = 20
spread = 360
sizeStart = 0.6
sizeEnd = 1.2
colourStart = {1.0, 0.3, 0.2}
colourEnd = {0.6, 0.1, 0.1}
alphaStart = 0.9
alphaEnd = 0
blend = "alpha"
gActive = true  -- starts the moment it is made
