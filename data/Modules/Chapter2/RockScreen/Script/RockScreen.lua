-- The rock screen of the tomb maze: one modal window named after the module, holding its window.
Modal { name = "RockScreen", Window { type = "RockScreenWindow", name = "RockScreen", x = 0, y = 0, w = 800, h = 600 } }
