-- The map of chapter 2: one modal window named after the module, holding the map window.
Modal { name = "MapScreenChapter2", Window { type = "MapScreenChapter2", name = "MapScreenChapter2", x = 0, y = 0, w = 800, h = 600 } }
