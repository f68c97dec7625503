-- The hanging-lamp puzzle: one modal window named after the module, holding its puzzle window.
Modal { name = "HangingLampPuzzle", Window { type = "HangingLampPuzzleWindow", name = "HangingLampPuzzle", x = 0, y = 0, w = 800, h = 600 } }
