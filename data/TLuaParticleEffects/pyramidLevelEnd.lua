-- Sand streaming down the sides of the pyramid when its puzzle is won.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/dust"
burst = 30
rate = 50
duration = 1500
maxParticles = 150
life = 1500
lifeVariance = 300
speed = 60
speedVariance = 30
direction = 90
spread = 140
gravityY = 90
radius = 80
sizeStart = 0.4
sizeEnd = 0.9
colourStart = {1.0, 0.9, 0.6}
colourEnd = {0.85, 0.7, 0.45}
alphaStart = 0.9
alphaEnd = 0
blend = "alpha"
