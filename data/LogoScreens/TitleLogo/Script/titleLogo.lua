-- The game's title; it replaces the developer's logo and ends with StartGame().
PopModal()
Modal { name = "TitleLogoWindow",
  Window { type = "TitleLogoWindow", name = "titlelogo", x = 0, y = 0, w = 800, h = 600 } }
