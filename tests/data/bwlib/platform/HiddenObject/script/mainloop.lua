-- The first script of the play-runner tests: one screen with a text on it.
Modal { name = "playground",
  Text { name = "welcome", x = 100, y = 100, w = 200, h = 30, text = "Welcome" },
  Button { name = "next", x = 300, y = 300, w = 200, h = 100, command = "SwapToModal('HiddenObject/Script/second.lua')" } }
