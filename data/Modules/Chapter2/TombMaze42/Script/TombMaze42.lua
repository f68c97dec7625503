-- The maze scene TombMaze42 (the jackal shrine): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze42", Window { type = "TombMaze42", name = "TombMaze42", x = 0, y = 0, w = 800, h = 600 } }
