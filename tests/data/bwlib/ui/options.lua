Modal { name = "options",
  Window { type = "Listener", name = "listener", x = 0, y = 0, w = 800, h = 600,
    Window { name = "box", x = 100, y = 100, w = 400, h = 200,
      Slider { name = "musiclevelslider", x = 100, y = 50, w = 200, h = 20, value = 0.75 } },
    TextEdit { name = "nameedit", x = 100, y = 400, w = 300, h = 30, maxlength = 8, text = "",
               command = "entered = (entered or 0) + 1", changecommand = "changed = (changed or 0) + 1" },
    Button { name = "mutebox", x = 500, y = 400, w = 40, h = 40, toggle = true, on = true,
             command = "muteClicks = (muteClicks or 0) + 1" } } }
