Modal { name = "messenger", Window { type = "Messenger", name = "m" } }
