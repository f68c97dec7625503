Modal { name = "selfswap",
  Window { type = "SelfSwap", name = "swapper", x = 0, y = 0, w = 800, h = 600 },
  Button { name = "swapbutton", x = 0, y = 500, w = 100, h = 50,
           command = "SwapToModal('popup.lua') swappedFromLua = true" } }
