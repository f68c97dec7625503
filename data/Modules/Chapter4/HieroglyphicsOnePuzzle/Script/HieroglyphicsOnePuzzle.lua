-- The glyph panel of the sphinx's passage: one modal window named after the module, holding its puzzle window.
Modal { name = "HieroglyphicsOnePuzzle", Window { type = "HieroglyphicsOnePuzzle", name = "HieroglyphicsOnePuzzle", x = 0, y = 0, w = 800, h = 600 } }
