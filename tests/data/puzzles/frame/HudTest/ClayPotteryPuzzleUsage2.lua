-- A window with the puzzle HUD under the module name ClayPotteryPuzzleUsage2.
Modal { name = "ClayPotteryPuzzleUsage2", Window { type = "HudTestPuzzle", name = "ClayPotteryPuzzleUsage2", x = 0, y = 0, w = 800, h = 600 } }
