-- One star that flares and fades: the idle hint on a random object.
-- Emitter settings as globals (the list is in DefaultPfx.lua); gActive switches it.
texture = "TLuaParticleEffects/Textures/star"
burst = 1
rate = 0
maxParticles = 1
life = 1200
speed = 0
spread = 0
sizeStart = 0.2
sizeEnd = 1.4
spin = 90
colourStart = {1.0, 1.0, 0.9}
colourEnd = {1.0, 0.85, 0.4}
alphaStart = 0
alphaMid = 1
alphaEnd = 0
blend = "add"
