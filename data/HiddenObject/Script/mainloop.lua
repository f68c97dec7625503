-- The game's first script: it opens the first screen.
Modal { name = "placeholder",
  Text { name = "welcome", x = 250, y = 280, w = 300, h = 40, size = 24, align = "center",
         color = { 1, 1, 1, 1 }, text = "Dunehold" } }
