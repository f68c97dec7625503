-- The hidden-object scene RelicHOG: one modal window named after the module, holding its GameWindow.
Modal { name = "RelicHOG", Window { type = "GameWindow", name = "RelicHOG", x = 0, y = 0, w = 800, h = 600 } }
