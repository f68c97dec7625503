-- The frame tests' puzzle in place of the water rings (same module, same level file place).
Modal { name = "WaterRingPuzzle", Window { type = "FrameTestPuzzle", name = "WaterRingPuzzle", x = 0, y = 0, w = 800, h = 600 } }
