-- The maze scene TombMaze40 (the hall of torches): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze40", Window { type = "TombMaze40", name = "TombMaze40", x = 0, y = 0, w = 800, h = 600 } }
