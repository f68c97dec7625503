-- Deleting a player loses that player's saved game: asked first.
function DeletePlayerYes()
  DeleteUser(GetCurrentUser(), true)
  PopModal()
  SetWelcomeName()
  SendGameMessage('choosePlayerOk')
  SwapToModal('HiddenObject/Script/chooseplayer.lua')
end
Modal { name = "deleteplayer", x = 180, y = 160, w = 440, h = 280,
  Button { name = "panel", x = 0, y = 0, w = 440, h = 280, image = "HiddenObject/UI/Background/small_popup",
           label = "" },
  Text { name = "question", x = 30, y = 60, w = 380, h = 70, size = 20, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "Delete this player and the saved game?" },
  Button { name = "yes", x = 70, y = 190, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Yes", command = "DeletePlayerYes()" },
  Button { name = "no", x = 230, y = 190, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "No", command = "PopModal()" } }
