-- A script that fails while it runs.
rate = 100
error("this effect cannot start")
