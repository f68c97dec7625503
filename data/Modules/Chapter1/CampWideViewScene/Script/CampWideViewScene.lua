-- The scene screen CampWideViewScene: one modal window named after the module, holding its scene window.
Modal { name = "CampWideViewScene", Window { type = "CampWideViewScene", name = "CampWideViewScene", x = 0, y = 0, w = 800, h = 600 } }
