-- The game's first script: it opens the publisher's logo. The logos follow one
-- another; the title logo calls StartGame() below.

-- After the title: the main menu, and on the very first start the dialog that
-- asks for the player's name (there is no profile yet).
function StartGame()
  SwapToModal('HiddenObject/Script/mainmenu.lua')
  if GetNumUsers() == 0 then
    DoModal('HiddenObject/Script/entername.lua')
  end
end

DoModal('LogoScreens/PublisherLogo/Script/publisherLogo.lua')
