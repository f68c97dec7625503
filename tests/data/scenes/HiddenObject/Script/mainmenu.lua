-- Stands in for the main menu when a scene test leaves to it.
Modal { name = "mainmenu", Window { type = "Window", name = "menu", x = 0, y = 0, w = 800, h = 600 } }
