-- The maze scene PyramidHall1Scene (the first hall): one modal window named after the module, holding its scene window.
Modal { name = "PyramidHall1Scene", Window { type = "PyramidHall1Scene", name = "PyramidHall1Scene", x = 0, y = 0, w = 800, h = 600 } }
