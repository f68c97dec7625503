-- The maze scene PyramidEntranceScene (the entrance of the great pyramid): one modal window named after the module, holding its scene window.
Modal { name = "PyramidEntranceScene", Window { type = "PyramidEntranceScene", name = "PyramidEntranceScene", x = 0, y = 0, w = 800, h = 600 } }
