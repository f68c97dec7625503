-- The maze scene TombMaze37 (the hall of the scarab): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze37", Window { type = "TombMaze37", name = "TombMaze37", x = 0, y = 0, w = 800, h = 600 } }
