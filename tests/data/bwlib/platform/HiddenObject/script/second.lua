Modal { name = "second", Button { name = "leave", x = 0, y = 0, w = 100, h = 100, command = "ExitGame()" } }
