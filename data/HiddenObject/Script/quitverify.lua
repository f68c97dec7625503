-- Asked before the game ends.
function QuitNo()
  PopModal()
  SendGameMessage('dialogZoomOut')
end
Modal { name = "quitverify", x = 180, y = 160, w = 440, h = 280,
  Text { name = "question", x = 30, y = 70, w = 380, h = 40, size = 24, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "Leave the desert for now?" },
  Button { name = "yes", x = 70, y = 190, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Yes", command = "ExitGame()" },
  Button { name = "no", x = 230, y = 190, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "No", command = "QuitNo()" } }
