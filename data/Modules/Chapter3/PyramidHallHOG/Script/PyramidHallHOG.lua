-- The hidden-object scene PyramidHallHOG: one modal window named after the module, holding its game window.
Modal { name = "PyramidHallHOG", Window { type = "GameWindow", name = "PyramidHallHOG", x = 0, y = 0, w = 800, h = 600 } }
