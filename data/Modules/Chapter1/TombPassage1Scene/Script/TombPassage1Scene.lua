-- The scene screen TombPassage1Scene: one modal window named after the module, holding its scene window.
Modal { name = "TombPassage1Scene", Window { type = "TombPassage1Scene", name = "TombPassage1Scene", x = 0, y = 0, w = 800, h = 600 } }
