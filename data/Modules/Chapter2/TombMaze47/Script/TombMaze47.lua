-- The maze scene TombMaze47 (the stair of lamps): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze47", Window { type = "TombMaze47", name = "TombMaze47", x = 0, y = 0, w = 800, h = 600 } }
