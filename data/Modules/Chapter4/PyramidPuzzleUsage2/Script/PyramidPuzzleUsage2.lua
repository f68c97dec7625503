-- The pyramid puzzle PyramidPuzzleUsage2: one modal window named after the module, holding its puzzle window.
Modal { name = "PyramidPuzzleUsage2", Window { type = "PyramidPuzzleUsage2", name = "PyramidPuzzleUsage2", x = 0, y = 0, w = 800, h = 600 } }
