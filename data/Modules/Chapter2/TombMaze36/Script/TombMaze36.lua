-- The maze scene TombMaze36 (the gate of the maze): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze36", Window { type = "TombMaze36", name = "TombMaze36", x = 0, y = 0, w = 800, h = 600 } }
