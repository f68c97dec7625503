-- Sparkle: a few bright stars twinkling around a point (an object in the scene).
--
-- Effect scripts set the emitter as globals; every one is optional:
--   texture        picture path, no extension
--   rate           particles per second while gActive is true
--   burst          particles at once each time gActive turns true
--   maxParticles   live particles at most
--   duration       ms the emitter stays on after it turns on (-1 for ever)
--   life, lifeVariance             ms
--   speed, speedVariance           pixels per second
--   direction, spread              degrees (0 right, 90 down), cone width
--   gravityX, gravityY             pixels per second squared
--   radius                         particles start within this distance
--   offsetX, offsetY               emitter position from the draw point
--   sizeStart, sizeEnd             picture scale over the life
--   spin                           degrees per second
--   colourStart, colourEnd         {r, g, b} 0..1 over the life
--   alphaStart, alphaMid, alphaEnd opacity at birth, mid-life, death
--   blend                          "alpha" or "add"
--   space                          "local" (move with the point) or "world" (trails)
-- The game switches emission with "gActive = true;" / "gActive = false;".

texture = "TLuaParticleEffects/Textures/spark"
rate = 6
maxParticles = 12
life = 900
lifeVariance = 300
speed = 6
speedVariance = 4
direction = -90
spread = 360
radius = 28
sizeStart = 0.3
sizeEnd = 0.9
spin = 90
colourStart = {1.0, 1.0, 0.85}
colourEnd = {1.0, 0.85, 0.4}
alphaStart = 0
alphaMid = 1
alphaEnd = 0
blend = "add"
