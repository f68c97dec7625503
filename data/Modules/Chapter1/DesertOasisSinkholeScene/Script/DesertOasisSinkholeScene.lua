-- The scene screen DesertOasisSinkholeScene: one modal window named after the module, holding its scene window.
Modal { name = "DesertOasisSinkholeScene", Window { type = "DesertOasisSinkholeScene", name = "DesertOasisSinkholeScene", x = 0, y = 0, w = 800, h = 600 } }
