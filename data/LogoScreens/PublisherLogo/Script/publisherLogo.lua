-- The publisher's logo, the first screen of the game.
Modal { name = "PublisherLogoWindow",
  Window { type = "PublisherLogoWindow", name = "publisherlogo", x = 0, y = 0, w = 800, h = 600 } }
