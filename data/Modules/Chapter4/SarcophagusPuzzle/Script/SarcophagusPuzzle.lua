-- The sarcophagus lid, the last puzzle: one modal window named after the module, holding its puzzle window.
Modal { name = "SarcophagusPuzzle", Window { type = "SarcophagusPuzzle", name = "SarcophagusPuzzle", x = 0, y = 0, w = 800, h = 600 } }
