-- The maze scene HieroglyphicRoomScene (the room of glyphs): one modal window named after the module, holding its scene window.
Modal { name = "HieroglyphicRoomScene", Window { type = "HieroglyphicRoomScene", name = "HieroglyphicRoomScene", x = 0, y = 0, w = 800, h = 600 } }
