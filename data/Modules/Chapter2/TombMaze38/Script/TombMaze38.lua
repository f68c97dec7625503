-- The maze scene TombMaze38 (the wall of plaques): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze38", Window { type = "TombMaze38", name = "TombMaze38", x = 0, y = 0, w = 800, h = 600 } }
