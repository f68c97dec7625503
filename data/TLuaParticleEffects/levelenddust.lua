-- Dust: a golden cloud that bursts out and settles, when a level or puzzle is done.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.

texture = "TLuaParticleEffects/Textures/dust"
burst = 60
rate = 40
duration = 1500
maxParticles = 160
life = 1800
lifeVariance = 600
speed = 120
speedVariance = 80
direction = -90
spread = 360
gravityY = 60
radius = 40
sizeStart = 0.6
sizeEnd = 1.6
spin = 20
colourStart = {1.0, 0.9, 0.55}
colourEnd = {0.8, 0.6, 0.3}
alphaStart = 0.9
alphaEnd = 0
blend = "alpha"
