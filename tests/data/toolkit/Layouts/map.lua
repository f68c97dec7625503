Modal { name = "map", Window { type = "Window", name = "map", x = 0, y = 0, w = 800, h = 600 } }
