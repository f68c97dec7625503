-- The scene screen TombEntranceScene: one modal window named after the module, holding its scene window.
Modal { name = "TombEntranceScene", Window { type = "TombEntranceScene", name = "TombEntranceScene", x = 0, y = 0, w = 800, h = 600 } }
