-- Sparks following the hint's light as it flies to an object.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/glow"
rate = 30
maxParticles = 60
life = 700
lifeVariance = 200
speed = 15
speedVariance = 10
spread = 360
radius = 4
sizeStart = 0.4
sizeEnd = 0.1
colourStart = {1.0, 0.95, 0.7}
colourEnd = {1.0, 0.7, 0.2}
alphaStart = 0.9
alphaEnd = 0
blend = "add"
