-- The hieroglyph tile wall HieroglyphicTwoPuzzle: one modal window named after the module, holding its puzzle window.
Modal { name = "HieroglyphicTwoPuzzle", Window { type = "HieroglyphicTwoPuzzle", name = "HieroglyphicTwoPuzzle", x = 0, y = 0, w = 800, h = 600 } }
