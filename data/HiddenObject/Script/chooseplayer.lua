-- Choose, add, rename or delete players. Each row is one player; clicking a
-- row makes that player current. The layout is built again after every
-- change, so the rows always show the store as it is.
local maxPlayers = 10

-- A name is shown as typed, never as markup: an invisible word joiner after
-- every "<" keeps any tag in it from being read as one (as the menu does).
local function PlainName(name)
  return (string.gsub(name, '<', '<\226\129\160'))
end

function UpdatePlayerChoices(current, count, names)
  for i = 0, maxPlayers - 1 do
    local name = names[i + 1]
    SetWindowText('button' .. i, PlainName(name or ''))
  end
  if count == 0 then
    SetWindowText('chooseerror', 'Add a player to begin.')
  end
end

local function Rebuild()
  SetWelcomeName()
  SendGameMessage('choosePlayerOk')
  SwapToModal('HiddenObject/Script/chooseplayer.lua')
end

function ChoosePlayerRow(i)
  if i < GetNumUsers() then
    SetCurrentUser(i, true)
  end
  Rebuild()
end

local function TypedName()
  local name = GetWindowText('nameedit')
  if name == 'Enter your name' then return '' end
  return name
end

function ChoosePlayerAdd()
  local name = TypedName()
  if GetNumUsers() >= maxPlayers then
    SetWindowText('chooseerror', 'There is room for ten players.')
  elseif IsNameInvalid(name) then
    SetWindowText('chooseerror', 'Please type a name (not starting with a blank).')
  elseif IsNameInUse(name, -1, true) then
    SetWindowText('chooseerror', 'That name is already taken.')
  else
    CreateNewUser(name, true)
    Rebuild()
  end
end

function ChoosePlayerRename()
  local name = TypedName()
  if GetCurrentUser() < 0 then
    SetWindowText('chooseerror', 'Choose a player first.')
  elseif IsNameInvalid(name) then
    SetWindowText('chooseerror', 'Please type a name (not starting with a blank).')
  elseif IsNameInUse(name, GetCurrentUser(), false) then
    SetWindowText('chooseerror', 'That name is already taken.')
  else
    ChangeCurrentUserName(name)
    Rebuild()
  end
end

function ChoosePlayerDelete()
  if GetNumUsers() > 0 then
    DoModal('HiddenObject/Script/deleteplayer.lua')
  end
end

function ChoosePlayerDone()
  SetWelcomeName()
  SendGameMessage('choosePlayerOk')
  PopModal()
  SendGameMessage('dialogZoomOut')
end

local rows = {}
local current = GetCurrentUser()
for i = 0, maxPlayers - 1 do
  rows[#rows + 1] = Button { name = 'button' .. i, x = 60, y = 70 + 32 * i, w = 300, h = 30,
    toggle = true, on = (i == current and i < GetNumUsers()),
    image = "HiddenObject/UI/Button/choice_off", onimage = "HiddenObject/UI/Button/choice_on", size = 20, align = "left",
    fit = true,
    color = { 0.23, 0.12, 0.03, 1 }, label = '', command = 'ChoosePlayerRow(' .. i .. ')' }
end

local window = { type = "ChoosePlayerWindow", name = "chooser", x = 0, y = 0, w = 720, h = 540,
  Text { name = "title", x = 20, y = 24, w = 680, h = 36, size = 28, align = "center",
         color = { 0.23, 0.12, 0.03, 1 }, text = "Players" },
  Button { name = "field", x = 390, y = 80, w = 300, h = 40, image = "HiddenObject/UI/Background/name_field",
           label = "" },
  TextEdit { name = "nameedit", x = 400, y = 88, w = 280, h = 28, size = 20, maxlength = 14,
             color = { 0.1, 0.06, 0.02, 1 }, text = "Enter your name", clearinitial = true, enablewindow = "enterok",
             -- Enter adds the typed player; typing takes the last error away.
             command = "ChoosePlayerAdd()", changecommand = "SetWindowText('chooseerror', '')" },
  Button { name = "enterok", x = 390, y = 136, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 18, color = { 1, 0.94, 0.78, 1 }, label = "Add", enabled = false, command = "ChoosePlayerAdd()" },
  Button { name = "rename", x = 550, y = 136, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 18, color = { 1, 0.94, 0.78, 1 }, label = "Rename", command = "ChoosePlayerRename()" },
  Button { name = "delete", x = 390, y = 196, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 18, color = { 1, 0.94, 0.78, 1 }, label = "Delete", command = "ChoosePlayerDelete()" },
  Text { name = "chooseerror", x = 390, y = 256, w = 300, h = 60, size = 15,
         color = { 0.6, 0.1, 0.05, 1 }, text = "" },
  Button { name = "done", x = 550, y = 470, w = 140, h = 40, image = "HiddenObject/UI/Button/but_normal",
           size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Done", command = "ChoosePlayerDone()" } }
for _, row in ipairs(rows) do window[#window + 1] = row end

Modal { name = "chooseplayer", x = 40, y = 30, w = 720, h = 540, Window(window) }
