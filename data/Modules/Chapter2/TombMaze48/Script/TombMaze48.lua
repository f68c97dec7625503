-- The maze scene TombMaze48 (the hall of hanging lamps): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze48", Window { type = "TombMaze48", name = "TombMaze48", x = 0, y = 0, w = 800, h = 600 } }
