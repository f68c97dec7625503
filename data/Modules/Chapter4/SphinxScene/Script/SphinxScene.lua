-- The maze scene SphinxScene (the heart of the sphinx): one modal window named after the module, holding its scene window.
Modal { name = "SphinxScene", Window { type = "SphinxScene", name = "SphinxScene", x = 0, y = 0, w = 800, h = 600 } }
