-- The maze scene SarcophagusScene (the burial hall): one modal window named after the module, holding its scene window.
Modal { name = "SarcophagusScene", Window { type = "SarcophagusScene", name = "SarcophagusScene", x = 0, y = 0, w = 800, h = 600 } }
