Modal { name = "Screen", Window { type = "ModulesTestScreen", name = "screen", x = 0, y = 0, w = 800, h = 600 } }
