-- The scrolling credits. The text file's lines are "left|right" pairs, centred
-- lines, and [Headers].
function CreditsClose()
  PopModal()
  SendGameMessage('dialogZoomOut')
end
Modal { name = "creditswindow", x = 20, y = 20, w = 760, h = 560,
  Window { type = "CreditsWindow", name = "credits", x = 20, y = 40, w = 720, h = 400,
           font = "HiddenObject/UI/Font/Requiem.mvec", fontsize = 20, headerSize = 20,
           fontcolor = { 1, 0.94, 0.78, 1 }, headercolor = { 0.97, 0.78, 0.35, 1 },
           columngap = 40, columnwidth = 300, time = 45000, intropause = 1500, adjustment = 1.0,
           file = "HiddenObject/Data/credits.txt" },
  Button { name = "close", x = 310, y = 490, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Close", command = "CreditsClose()" } }
