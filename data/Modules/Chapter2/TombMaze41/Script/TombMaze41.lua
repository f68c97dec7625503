-- The maze scene TombMaze41 (the hall of pillars): one modal window named after the module, holding its scene window.
Modal { name = "TombMaze41", Window { type = "TombMaze41", name = "TombMaze41", x = 0, y = 0, w = 800, h = 600 } }
