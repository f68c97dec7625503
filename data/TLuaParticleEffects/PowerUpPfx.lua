-- Green-gold light rising from the bug row when the bonus is full.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/glow"
burst = 20
rate = 30
duration = 1000
maxParticles = 70
life = 1100
lifeVariance = 300
speed = 70
speedVariance = 30
direction = -90
spread = 50
radius = 30
sizeStart = 0.5
sizeEnd = 0.1
colourStart = {0.7, 1.0, 0.5}
colourEnd = {1.0, 0.85, 0.3}
alphaStart = 1
alphaEnd = 0
blend = "add"
gActive = true  -- starts the moment it is made
