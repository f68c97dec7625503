-- The maze scene PyramidHall2Scene (the second hall): one modal window named after the module, holding its scene window.
Modal { name = "PyramidHall2Scene", Window { type = "PyramidHall2Scene", name = "PyramidHall2Scene", x = 0, y = 0, w = 800, h = 600 } }
