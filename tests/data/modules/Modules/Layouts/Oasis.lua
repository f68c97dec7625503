Modal { name = "Oasis", Window { type = "Window", name = "Oasis", x = 0, y = 0, w = 800, h = 600 } }
