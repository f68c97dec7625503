-- The intro story of a new game.
Modal { name = "FlashContainer",
  Window { type = "StoryPlayerWindow", name = "storyplayer", x = 0, y = 0, w = 800, h = 600 } }
