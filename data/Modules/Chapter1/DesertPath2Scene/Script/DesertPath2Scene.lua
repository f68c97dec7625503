-- The scene screen DesertPath2Scene: one modal window named after the module, holding its scene window.
Modal { name = "DesertPath2Scene", Window { type = "DesertPath2Scene", name = "DesertPath2Scene", x = 0, y = 0, w = 800, h = 600 } }
