-- A steady stream of short-lived particles, for the tests.
texture = "Anim/Walker/Walker"
rate = 100
life = 200
speed = 10
