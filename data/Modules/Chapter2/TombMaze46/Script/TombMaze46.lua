-- The maze scene TombMaze46 (the sealed door): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze46", Window { type = "TombMaze46", name = "TombMaze46", x = 0, y = 0, w = 800, h = 600 } }
