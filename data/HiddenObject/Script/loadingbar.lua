-- The loading screen between the menu and the game and between chapters.
Modal { name = "LoadingBarWindow",
  Window { type = "LoadingBarWindow", name = "loadingbar", x = 0, y = 0, w = 800, h = 600 } }
