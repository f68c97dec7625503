-- The main menu screen. The menu window draws its buttons itself (from
-- "MainMenu/Data/MainMenu.xml"); the welcome line and the change-player button
-- are windows of this layout.
Modal { name = "mainmenu",
  Window { type = "MainMenu", name = "menu", x = 0, y = 0, w = 800, h = 600,
    Text { name = "welcomelabel", x = 20, y = 500, w = 220, h = 24, size = 18, font = "HiddenObject/UI/Font/Requiem.mvec",
           color = { 0.16, 0.08, 0.02, 1 }, text = "Welcome," },
    -- A long name is drawn smaller, never cut.
    Text { name = "welcome", x = 20, y = 524, w = 212, h = 32, size = 24, fit = true, font = "HiddenObject/UI/Font/Requiem.mvec",
           color = { 0.16, 0.08, 0.02, 1 }, text = "" },
    Button { name = "changeplayer", x = 20, y = 560, w = 110, h = 32,
             image = "HiddenObject/UI/Button/ChangeNormal", label = "",
             command = "SendGameMessage('choosePlayer')" } } }
