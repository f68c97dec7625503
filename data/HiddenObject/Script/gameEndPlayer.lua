-- The ending story.
Modal { name = "FlashContainer",
  Window { type = "GameEndPlayerWindow", name = "gameendplayer", x = 0, y = 0, w = 800, h = 600 } }
