-- Asked before a new game when the player has a game going: starting over
-- replaces the saved game.
-- Yes sends only "resetgame": the menu then opens the intro pop-up over this
-- one, and the intro question's own answer closes both. A "dialogZoomOut" here
-- would shrink this pop-up, and the end of that shrinking would close the
-- intro pop-up right after it opened, leaving its question without its panel.
function ResetYes()
  PopModal()
  SendGameMessage('resetgame')
end
function ResetNo()
  PopModal()
  SendGameMessage('dialogZoomOut')
end
Modal { name = "resetyesno", x = 180, y = 160, w = 440, h = 280,
  Text { name = "question", x = 30, y = 50, w = 380, h = 40, size = 24, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "Start a new game?" },
  Text { name = "warning", x = 30, y = 100, w = 380, h = 60, size = 17, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "Your journey so far will be lost." },
  Button { name = "yes", x = 70, y = 190, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Yes", command = "ResetYes()" },
  Button { name = "no", x = 230, y = 190, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "No", command = "ResetNo()" } }
