-- The hidden-object scene NamesHOG: one modal window named after the module, holding its GameWindow.
Modal { name = "NamesHOG", Window { type = "GameWindow", name = "NamesHOG", x = 0, y = 0, w = 800, h = 600 } }
