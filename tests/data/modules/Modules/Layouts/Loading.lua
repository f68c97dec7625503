Modal { name = "LoadingBarWindow", Window { type = "Window", name = "LoadingBarWindow", x = 0, y = 0, w = 800, h = 600 } }
