Modal { name = "Pyramid", Window { type = "Window", name = "Pyramid", x = 0, y = 0, w = 800, h = 600 } }
