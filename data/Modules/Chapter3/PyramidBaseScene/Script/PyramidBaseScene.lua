-- The maze scene PyramidBaseScene (the deep base): one modal window named after the module, holding its scene window.
Modal { name = "PyramidBaseScene", Window { type = "PyramidBaseScene", name = "PyramidBaseScene", x = 0, y = 0, w = 800, h = 600 } }
