-- Trail of a found object flying to the item panel: bright sparks left behind.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/spark"
rate = 60
maxParticles = 120
life = 500
lifeVariance = 150
speed = 30
speedVariance = 20
spread = 360
radius = 10
sizeStart = 0.7
sizeEnd = 0.1
spin = 180
colourStart = {1.0, 1.0, 0.9}
colourEnd = {1.0, 0.75, 0.3}
alphaStart = 1
alphaEnd = 0
blend = "add"
space = "world"  -- the sparks stay behind the flying object
