-- The hidden-object scene GardenHOG: one modal window named after the module, holding its GameWindow.
Modal { name = "GardenHOG", Window { type = "GameWindow", name = "GardenHOG", x = 0, y = 0, w = 800, h = 600 } }
