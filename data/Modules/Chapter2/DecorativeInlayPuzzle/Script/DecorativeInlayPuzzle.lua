-- The inlay tiles of the tomb maze: one modal window named after the module, holding its puzzle window.
Modal { name = "DecorativeInlayPuzzle", Window { type = "PatternMatchingGameWindow", name = "DecorativeInlayPuzzle", x = 0, y = 0, w = 800, h = 600 } }
