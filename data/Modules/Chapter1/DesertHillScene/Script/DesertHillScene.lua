-- The scene screen DesertHillScene: one modal window named after the module, holding its scene window.
Modal { name = "DesertHillScene", Window { type = "DesertHillScene", name = "DesertHillScene", x = 0, y = 0, w = 800, h = 600 } }
