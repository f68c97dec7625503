-- The maze scene TombMaze39 (the cobra corridor): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze39", Window { type = "TombMaze39", name = "TombMaze39", x = 0, y = 0, w = 800, h = 600 } }
