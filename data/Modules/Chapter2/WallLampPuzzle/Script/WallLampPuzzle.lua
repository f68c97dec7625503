-- The wall-lamp puzzle: one modal window named after the module, holding its puzzle window.
Modal { name = "WallLampPuzzle", Window { type = "WallLampPuzzleWindow", name = "WallLampPuzzle", x = 0, y = 0, w = 800, h = 600 } }
