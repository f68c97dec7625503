-- A small screen: a probe window holding a text, a button and a nested panel.
Modal { name = "menu",
  Window { type = "Probe", name = "probe", x = 0, y = 0, w = 800, h = 600, speed = 2.5, title = "Menu",
    Text { name = "welcome", x = 10, y = 10, w = 300, h = 30, text = "Hello" },
    Window { name = "panel", x = 100, y = 100, w = 200, h = 200,
      Window { type = "Probe", name = "inner", x = 10, y = 10, w = 50, h = 50 } },
    Window { type = "NoSuchType", name = "ghost" },
    Button { name = "ok", x = 400, y = 400, w = 100, h = 40, command = "okPressed = (okPressed or 0) + 1" } } }
