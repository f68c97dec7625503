-- The maze scene SphinxPassageScene (the hidden passage): one modal window named after the module, holding its scene window.
Modal { name = "SphinxPassageScene", Window { type = "SphinxPassageScene", name = "SphinxPassageScene", x = 0, y = 0, w = 800, h = 600 } }
