-- Before the intro story of a new game. Its modal closes before the message,
-- so the menu's swap to the story replaces the menu itself.
function IntroOk()
  PopModal()
  SendGameMessage('skipintroOk')
end
function IntroCancel()
  PopModal()
  SendGameMessage('dialogZoomOut')
end
Modal { name = "introMovieDialog", x = 180, y = 160, w = 440, h = 280,
  Text { name = "title", x = 30, y = 40, w = 380, h = 40, size = 24, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "A new journey" },
  Text { name = "hint", x = 30, y = 90, w = 380, h = 70, size = 16, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "The story of Amira begins. Click three times to skip it." },
  Button { name = "ok", x = 70, y = 190, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "OK", command = "IntroOk()" },
  Button { name = "cancel", x = 230, y = 190, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Cancel", command = "IntroCancel()" } }
