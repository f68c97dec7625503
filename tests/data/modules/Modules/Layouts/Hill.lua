Modal { name = "Hill", Window { type = "Window", name = "Hill", x = 0, y = 0, w = 800, h = 600 } }
