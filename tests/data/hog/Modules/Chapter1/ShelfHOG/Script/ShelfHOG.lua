-- The hidden-object scene ShelfHOG: one modal window named after the module, holding its GameWindow.
Modal { name = "ShelfHOG", Window { type = "GameWindow", name = "ShelfHOG", x = 0, y = 0, w = 800, h = 600 } }
