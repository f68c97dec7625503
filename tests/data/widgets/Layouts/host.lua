-- A full-screen window that draws whatever the test hands it.
Modal { name = "host",
  Window { type = "WidgetHost", name = "host", x = 0, y = 0, w = 800, h = 600 } }
