-- Clay dust when the pottery puzzle is won.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/dust"
burst = 40
rate = 20
duration = 1200
maxParticles = 100
life = 1500
lifeVariance = 400
speed = 80
speedVariance = 40
spread = 360
gravityY = 50
radius = 50
sizeStart = 0.7
sizeEnd = 1.5
colourStart = {0.85, 0.6, 0.4}
colourEnd = {0.6, 0.4, 0.25}
alphaStart = 0.9
alphaEnd = 0
blend = "alpha"
