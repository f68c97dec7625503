-- The first start: there is no player yet, so the game asks for a name. The
-- name may not be empty, begin with a blank or belong to someone else. Enter
-- in the field does what OK does; typing takes the last error away.
function EnterNameOk()
  local name = GetWindowText('nameedit')
  if name == 'Enter your name' or IsNameInvalid(name) then
    SetWindowText('nameerror', 'Please type a name (not starting with a blank).')
    return
  end
  if IsNameInUse(name, -1, true) then
    SetWindowText('nameerror', 'That name is already taken.')
    return
  end
  CreateNewUser(name, true)
  PopModal()
  SetWelcomeName()
end
Modal { name = "mustentername", x = 180, y = 160, w = 440, h = 280,
  Button { name = "panel", x = 0, y = 0, w = 440, h = 280, image = "HiddenObject/UI/Background/small_popup",
           label = "" },
  Text { name = "title", x = 30, y = 30, w = 380, h = 36, size = 24, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "Who is travelling?" },
  Button { name = "field", x = 60, y = 96, w = 320, h = 40, image = "HiddenObject/UI/Background/name_field",
           label = "" },
  TextEdit { name = "nameedit", x = 70, y = 104, w = 300, h = 28, size = 20, maxlength = 14,
             color = { 0.1, 0.06, 0.02, 1 }, text = "Enter your name",
             clearinitial = true, enablewindow = "enterok",
             command = "EnterNameOk()", changecommand = "SetWindowText('nameerror', '')" },
  Text { name = "nameerror", x = 30, y = 146, w = 380, h = 24, size = 15, align = "center",
         color = { 0.6, 0.1, 0.05, 1 }, text = "" },
  Button { name = "enterok", x = 150, y = 200, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "OK", enabled = false, command = "EnterNameOk()" } }
