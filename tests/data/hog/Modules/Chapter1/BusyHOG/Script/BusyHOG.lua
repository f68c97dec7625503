-- The hidden-object scene BusyHOG: one modal window named after the module, holding its GameWindow.
Modal { name = "BusyHOG", Window { type = "GameWindow", name = "BusyHOG", x = 0, y = 0, w = 800, h = 600 } }
