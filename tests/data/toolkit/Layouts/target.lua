Modal { name = "target", Window { type = "Window", name = "target", x = 0, y = 0, w = 800, h = 600 } }
