Modal { name = "popup", x = 200, y = 150, w = 400, h = 300,
  Window { type = "Probe", name = "popprobe", x = 0, y = 0, w = 400, h = 300 } }
