-- The hieroglyph phrase puzzle HieroglyphicsOnePuzzleUsage1: one modal window named after the module, holding its puzzle window.
Modal { name = "HieroglyphicsOnePuzzleUsage1", Window { type = "HieroglyphicsOnePuzzleUsage1", name = "HieroglyphicsOnePuzzleUsage1", x = 0, y = 0, w = 800, h = 600 } }
