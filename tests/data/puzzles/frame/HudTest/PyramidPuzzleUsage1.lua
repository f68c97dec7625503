-- A window with the puzzle HUD under the module name PyramidPuzzleUsage1.
Modal { name = "PyramidPuzzleUsage1", Window { type = "HudTestPuzzle", name = "PyramidPuzzleUsage1", x = 0, y = 0, w = 800, h = 600 } }
