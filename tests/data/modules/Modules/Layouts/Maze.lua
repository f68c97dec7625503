Modal { name = "Maze", Window { type = "Window", name = "Maze", x = 0, y = 0, w = 800, h = 600 } }
