-- The niche's tile wall HieroglyphicTwoPuzzleUsage1: one modal window named after the module, holding its puzzle window.
Modal { name = "HieroglyphicTwoPuzzleUsage1", Window { type = "HieroglyphicTwoPuzzleUsage1", name = "HieroglyphicTwoPuzzleUsage1", x = 0, y = 0, w = 800, h = 600 } }
