-- Two plain plates (buttons without pictures) and a hidden one.
Modal { name = "colours",
  Button { name = "left", x = 0, y = 0, w = 100, h = 100 },
  Button { name = "hidden", x = 200, y = 0, w = 100, h = 100, visible = false },
  Window { type = "Probe", name = "hoverme", x = 400, y = 400, w = 100, h = 100,
    Window { type = "Probe", name = "hoverchild", x = 10, y = 10, w = 20, h = 20 } } }
