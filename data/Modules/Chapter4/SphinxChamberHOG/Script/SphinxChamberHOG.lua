-- The hidden-object scene SphinxChamberHOG: one modal window named after the module, holding its game window.
Modal { name = "SphinxChamberHOG", Window { type = "GameWindow", name = "SphinxChamberHOG", x = 0, y = 0, w = 800, h = 600 } }
