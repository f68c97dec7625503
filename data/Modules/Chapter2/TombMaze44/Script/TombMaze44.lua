-- The maze scene TombMaze44 (the burial chamber): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze44", Window { type = "TombMaze44", name = "TombMaze44", x = 0, y = 0, w = 800, h = 600 } }
