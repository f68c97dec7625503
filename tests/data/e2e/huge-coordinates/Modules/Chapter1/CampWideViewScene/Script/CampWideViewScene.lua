-- The camp as the game has it, with a window whose place and size are near the
-- int limit (a damaged layout): it must change nothing the player sees.
Modal { name = "CampWideViewScene",
  Window { type = "CampWideViewScene", name = "CampWideViewScene", x = 0, y = 0, w = 800, h = 600 },
  Window { type = "Window", name = "far", x = 2147483000, y = 2147483000, w = 2147483000, h = 2147483000 } }
