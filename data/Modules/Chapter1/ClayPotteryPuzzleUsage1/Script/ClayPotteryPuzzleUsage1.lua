-- The clay pots: one modal window named after the module, holding the puzzle window.
Modal { name = "ClayPotteryPuzzleUsage1", Window { type = "ClayPotteryPuzzleUsage1", name = "ClayPotteryPuzzleUsage1", x = 0, y = 0, w = 800, h = 600 } }
