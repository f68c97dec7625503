Modal { name = "probe", Window { type = "ToolkitProbe", name = "probe", x = 0, y = 0, w = 800, h = 600 } }
