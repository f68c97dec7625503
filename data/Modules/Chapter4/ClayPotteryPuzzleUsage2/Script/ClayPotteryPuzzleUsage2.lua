-- The jars in the heart of the sphinx: one modal window named after the module, holding the puzzle window.
Modal { name = "ClayPotteryPuzzleUsage2", Window { type = "ClayPotteryPuzzleUsage2", name = "ClayPotteryPuzzleUsage2", x = 0, y = 0, w = 800, h = 600 } }
