-- The hidden-object scene ScoreHOG: one modal window named after the module, holding its GameWindow.
Modal { name = "ScoreHOG", Window { type = "GameWindow", name = "ScoreHOG", x = 0, y = 0, w = 800, h = 600 } }
