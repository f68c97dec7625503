-- The scene screen TentInterior2Scene: one modal window named after the module, holding its scene window.
Modal { name = "TentInterior2Scene", Window { type = "TentInterior2Scene", name = "TentInterior2Scene", x = 0, y = 0, w = 800, h = 600 } }
