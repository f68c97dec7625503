Modal { name = "clicky",
  Button { name = "bad", x = 0, y = 0, w = 100, h = 100, command = "error('broken button')" },
  Button { name = "good", x = 200, y = 0, w = 100, h = 100, command = "goodClicks = (goodClicks or 0) + 1" } }
