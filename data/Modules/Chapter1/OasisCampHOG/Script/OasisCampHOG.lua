-- The hidden-object scene OasisCampHOG: one modal window named after the module, holding its game window.
Modal { name = "OasisCampHOG", Window { type = "GameWindow", name = "OasisCampHOG", x = 0, y = 0, w = 800, h = 600 } }
