-- The map of chapter 4: one modal window named after the module, holding the map window.
Modal { name = "MapScreenChapter4", Window { type = "MapScreenChapter4", name = "MapScreenChapter4", x = 0, y = 0, w = 800, h = 600 } }
