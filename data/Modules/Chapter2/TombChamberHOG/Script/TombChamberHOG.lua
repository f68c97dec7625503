-- The hidden-object scene TombChamberHOG: one modal window named after the module, holding its game window.
Modal { name = "TombChamberHOG", Window { type = "GameWindow", name = "TombChamberHOG", x = 0, y = 0, w = 800, h = 600 } }
