-- A script with a mistake in it: the system must stay harmless.
rate = 100
life = = 1000
