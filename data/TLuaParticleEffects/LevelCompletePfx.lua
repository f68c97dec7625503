-- Golden stars rising over the board when a puzzle is won. The game runs no
-- text in this one, so it switches itself on.
-- Emitter settings as globals (the list is in DefaultPfx.lua).
texture = "TLuaParticleEffects/Textures/star"
burst = 30
rate = 30
duration = 2000
maxParticles = 120
life = 1600
lifeVariance = 400
speed = 90
speedVariance = 40
direction = -90
spread = 120
gravityY = 40
radius = 60
sizeStart = 0.8
sizeEnd = 0.3
spin = 120
colourStart = {1.0, 0.95, 0.6}
colourEnd = {1.0, 0.7, 0.2}
alphaStart = 1
alphaEnd = 0
blend = "add"
gActive = true
