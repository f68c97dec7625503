-- The play-run test's only screen: one toggle button without pictures, whose
-- plate turns lighter once it is clicked on.
Modal { name = "lamproom",
  Button { name = "lamp", x = 300, y = 250, w = 200, h = 100, toggle = true } }
