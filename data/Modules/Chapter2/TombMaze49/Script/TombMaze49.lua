-- The maze scene TombMaze49 (the painted end): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze49", Window { type = "TombMaze49", name = "TombMaze49", x = 0, y = 0, w = 800, h = 600 } }
