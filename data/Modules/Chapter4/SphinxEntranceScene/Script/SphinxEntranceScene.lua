-- The maze scene SphinxEntranceScene (the gate between the paws): one modal window named after the module, holding its scene window.
Modal { name = "SphinxEntranceScene", Window { type = "SphinxEntranceScene", name = "SphinxEntranceScene", x = 0, y = 0, w = 800, h = 600 } }
