-- The maze scene TombMaze43 (the fallen blocks): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze43", Window { type = "TombMaze43", name = "TombMaze43", x = 0, y = 0, w = 800, h = 600 } }
