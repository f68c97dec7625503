-- An edit without a prompt and without a window to enable.
Modal { name = "plainedit",
  Window { name = "box", x = 0, y = 0, w = 800, h = 600,
    TextEdit { name = "nameedit", x = 300, y = 280, w = 200, h = 30, text = "Amira" },
    Button { name = "enterok", x = 350, y = 350, w = 100, h = 40, label = "OK" } } }
