-- An effect that switches itself on when it loads.
rate = 100
life = 1000
gActive = true
