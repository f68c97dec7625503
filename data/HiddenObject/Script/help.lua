-- A short help page (the menu's help button shows a chat bubble instead).
function HelpClose()
  PopModal()
  SendGameMessage('dialogZoomOut')
end
Modal { name = "help", x = 180, y = 160, w = 440, h = 280,
  Text { name = "text", x = 30, y = 30, w = 380, h = 140, size = 16, align = "center",
         color = { 0.23, 0.12, 0.03, 1 },
         text = "Click the edges of a scene to walk on. Pick up what looks useful and use it where it belongs. Escape pauses the game." },
  Button { name = "close", x = 150, y = 200, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Close", command = "HelpClose()" } }
