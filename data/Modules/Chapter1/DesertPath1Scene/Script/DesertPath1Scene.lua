-- The scene screen DesertPath1Scene: one modal window named after the module, holding its scene window.
Modal { name = "DesertPath1Scene", Window { type = "DesertPath1Scene", name = "DesertPath1Scene", x = 0, y = 0, w = 800, h = 600 } }
