-- The game-over question of the pattern-matching puzzle, opened when the
-- pop-up has zoomed in. The puzzle zooms the pop-up out itself; the window
-- closes before it answers, so the puzzle is the top window again.
function DGameOverReset()
  PopModal()
  SendGameMessage('reset')
end
function DGameOverLeave()
  PopModal()
  SendGameMessage('gameOverDialogNo')
end
Modal { name = "Dgameover", x = 180, y = 200, w = 440, h = 200,
  Text { name = "question", x = 20, y = 40, w = 400, h = 40, size = 24, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "No chances left." },
  Text { name = "offer", x = 20, y = 80, w = 400, h = 30, size = 18, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "Lay the tiles out again?" },
  Button { name = "reset", x = 70, y = 130, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Try again", command = "DGameOverReset()" },
  Button { name = "leave", x = 230, y = 130, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Leave", command = "DGameOverLeave()" } }
