-- The pyramid puzzle PyramidPuzzleUsage1: one modal window named after the module, holding its puzzle window.
Modal { name = "PyramidPuzzleUsage1", Window { type = "PyramidPuzzleUsage1", name = "PyramidPuzzleUsage1", x = 0, y = 0, w = 800, h = 600 } }
