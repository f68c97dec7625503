-- The maze scene PyramidHall3Scene (the third hall): one modal window named after the module, holding its scene window.
Modal { name = "PyramidHall3Scene", Window { type = "PyramidHall3Scene", name = "PyramidHall3Scene", x = 0, y = 0, w = 800, h = 600 } }
