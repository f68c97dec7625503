-- The hidden-object scene CampTentHOG: one modal window named after the module, holding its game window.
Modal { name = "CampTentHOG", Window { type = "GameWindow", name = "CampTentHOG", x = 0, y = 0, w = 800, h = 600 } }
