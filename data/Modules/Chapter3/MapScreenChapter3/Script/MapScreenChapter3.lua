-- The map of chapter 3: one modal window named after the module, holding the map window.
Modal { name = "MapScreenChapter3", Window { type = "MapScreenChapter3", name = "MapScreenChapter3", x = 0, y = 0, w = 800, h = 600 } }
