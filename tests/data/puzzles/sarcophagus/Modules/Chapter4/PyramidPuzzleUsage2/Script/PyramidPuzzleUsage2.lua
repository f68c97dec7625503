-- A stand-in for the bonus pyramid: a plain scene window, so the test sees the switch arrive.
Modal { name = "PyramidPuzzleUsage2", Window { type = "SphinxScene", name = "PyramidPuzzleUsage2", x = 0, y = 0, w = 800, h = 600 } }
