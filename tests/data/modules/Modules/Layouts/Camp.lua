Modal { name = "Camp", Window { type = "Window", name = "Camp", x = 0, y = 0, w = 800, h = 600 } }
