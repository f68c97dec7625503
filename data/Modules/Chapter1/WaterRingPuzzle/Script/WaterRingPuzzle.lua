-- The water-ring puzzle: one modal window named after the module, holding the puzzle window.
Modal { name = "WaterRingPuzzle", Window { type = "WaterRingPuzzleWindow", name = "WaterRingPuzzle", x = 0, y = 0, w = 800, h = 600 } }
