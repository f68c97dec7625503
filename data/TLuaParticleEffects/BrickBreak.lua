-- Chips of stone flying apart when tiles break.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/shard"
burst = 16
rate = 0
maxParticles = 16
life = 800
lifeVariance = 200
speed = 160
speedVariance = 60
direction = -90
spread = 360
gravityY = 400
radius = 12
sizeStart = 1
sizeEnd = 0.6
spin = 360
colourStart = {0.8, 0.7, 0.55}
colourEnd = {0.6, 0.5, 0.4}
alphaStart = 1
alphaEnd = 0
blend = "alpha"
gActive = true  -- breaks the moment it is made
