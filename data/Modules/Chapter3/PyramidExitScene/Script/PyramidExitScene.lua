-- The maze scene PyramidExitScene (the way out): one modal window named after the module, holding its scene window.
Modal { name = "PyramidExitScene", Window { type = "PyramidExitScene", name = "PyramidExitScene", x = 0, y = 0, w = 800, h = 600 } }
