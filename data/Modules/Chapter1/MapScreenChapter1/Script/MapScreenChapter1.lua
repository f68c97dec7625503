-- The map of chapter 1: one modal window named after the module, holding the map window.
Modal { name = "MapScreenChapter1", Window { type = "MapScreenChapter1", name = "MapScreenChapter1", x = 0, y = 0, w = 800, h = 600 } }
