-- a particle script, not a picture
gActive = true
