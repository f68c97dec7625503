-- Glow: a soft pulsing light that shows the player where to look (the hint).
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.

texture = "TLuaParticleEffects/Textures/glow"
rate = 10
maxParticles = 24
life = 1400
lifeVariance = 200
speed = 4
speedVariance = 3
spread = 360
radius = 6
sizeStart = 0.6
sizeEnd = 1.8
colourStart = {1.0, 0.95, 0.7}
colourEnd = {1.0, 0.7, 0.3}
alphaStart = 0
alphaMid = 0.7
alphaEnd = 0
blend = "add"
