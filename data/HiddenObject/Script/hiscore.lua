-- The ten best scores of every player on this computer.
function HiscoreClose()
  PopModal()
  SendGameMessage('dialogZoomOut')
end
Modal { name = "hiscore", x = 0, y = 0, w = 800, h = 600,
  Window { type = "HiscoresWindow", name = "scores", x = 0, y = 0, w = 800, h = 600,
           SubHeadingColor = { 0.45, 0.2, 0.02, 1 } },
  Button { name = "close", x = 580, y = 500, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           font = "HiddenObject/UI/Font/Requiem.mvec", size = 22, color = { 1, 0.94, 0.78, 1 }, label = "Close", command = "HiscoreClose()" } }
