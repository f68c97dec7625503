-- The scene screen DesertPathForkScene: one modal window named after the module, holding its scene window.
Modal { name = "DesertPathForkScene", Window { type = "DesertPathForkScene", name = "DesertPathForkScene", x = 0, y = 0, w = 800, h = 600 } }
