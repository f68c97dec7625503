Modal { name = "popup",
  Window { name = "popupbox", x = 200, y = 200, w = 400, h = 200 } }
