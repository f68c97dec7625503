-- The player-name dialog's shape: a prompt edit that enables its OK button.
Modal { name = "mustentername",
  Window { name = "box", x = 0, y = 0, w = 800, h = 600,
    TextEdit { name = "nameedit", x = 300, y = 280, w = 200, h = 30, maxlength = 8,
               text = "Enter your name", clearinitial = true, enablewindow = "enterok" },
    Button { name = "enterok", x = 350, y = 350, w = 100, h = 40, label = "OK" } } }
