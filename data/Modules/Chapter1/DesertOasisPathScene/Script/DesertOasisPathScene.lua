-- The scene screen DesertOasisPathScene: one modal window named after the module, holding its scene window.
Modal { name = "DesertOasisPathScene", Window { type = "DesertOasisPathScene", name = "DesertOasisPathScene", x = 0, y = 0, w = 800, h = 600 } }
