-- The maze scene TombMaze45 (the collapsed passage): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze45", Window { type = "TombMaze45", name = "TombMaze45", x = 0, y = 0, w = 800, h = 600 } }
