-- The options, from the main menu and from the pause dialog. OK keeps the
-- levels and the display choice; Cancel puts back what was in force when the
-- options opened; Defaults resets them.
function OptionsClose()
  PopModal()
  SendGameMessage('dialogZoomOut')
end
function OptionsOk()
  SaveVolumes()
  OnApply()
  OptionsClose()
end
function OptionsCancel()
  OnClose()
  OptionsClose()
end
Modal { name = "optionsmenu", x = 190, y = 140, w = 420, h = 320,
  Window { type = "OptionsWindow", name = "options", x = 0, y = 0, w = 420, h = 320,
    -- The window's own panel: from the pause dialog the pop-up's picture lies
    -- under the pause title, so the options cover both with a panel of theirs.
    Button { name = "panel", x = 0, y = 0, w = 420, h = 320, image = "HiddenObject/UI/background/options_box",
             label = "" },
    Text { name = "title", x = 20, y = 16, w = 380, h = 34, size = 26, font = "HiddenObject/UI/Font/Requiem.mvec", align = "center",
           color = { 0.23, 0.12, 0.03, 1 }, text = "Options" },
    Text { name = "sfxlabel", x = 30, y = 70, w = 140, h = 26, size = 18, color = { 0.23, 0.12, 0.03, 1 },
           font = "HiddenObject/UI/Font/Requiem.mvec",
           text = "Sounds" },
    Slider { name = "sfxlevelslider", x = 170, y = 68, w = 210, h = 28, thumb = "HiddenObject/UI/Button/sliderKnob" },
    Text { name = "musiclabel", x = 30, y = 112, w = 140, h = 26, size = 18, color = { 0.23, 0.12, 0.03, 1 },
           font = "HiddenObject/UI/Font/Requiem.mvec",
           text = "Music" },
    Slider { name = "musiclevelslider", x = 170, y = 110, w = 210, h = 28, thumb = "HiddenObject/UI/Button/sliderKnob" },
    Button { name = "mutebox", x = 30, y = 156, w = 32, h = 32, toggle = true,
             image = "HiddenObject/UI/Button/checkbox0", onimage = "HiddenObject/UI/Button/checkbox1",
             label = "", command = "ToggleSoundMute()" },
    Text { name = "mutelabel", x = 60, y = 158, w = 120, h = 26, size = 18, color = { 0.23, 0.12, 0.03, 1 },
           font = "HiddenObject/UI/Font/Requiem.mvec",
           text = "Mute" },
    Button { name = "fullscreen", x = 210, y = 156, w = 32, h = 32, toggle = true,
             image = "HiddenObject/UI/Button/checkbox0", onimage = "HiddenObject/UI/Button/checkbox1",
             label = "" },
    Text { name = "fulllabel", x = 240, y = 158, w = 150, h = 26, size = 18, color = { 0.23, 0.12, 0.03, 1 },
           font = "HiddenObject/UI/Font/Requiem.mvec",
           text = "Full screen" },
    Button { name = "ok", x = 20, y = 250, w = 120, h = 40, image = "HiddenObject/UI/Button/but_normal", font = "HiddenObject/UI/Font/Requiem.mvec",
             size = 20, color = { 1, 0.94, 0.78, 1 }, label = "OK", command = "OptionsOk()" },
    Button { name = "defaults", x = 150, y = 250, w = 120, h = 40, image = "HiddenObject/UI/Button/but_normal", font = "HiddenObject/UI/Font/Requiem.mvec",
             size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Defaults", command = "OnReset()" },
    Button { name = "cancel", x = 280, y = 250, w = 120, h = 40, image = "HiddenObject/UI/Button/but_normal", font = "HiddenObject/UI/Font/Requiem.mvec",
             size = 20, color = { 1, 0.94, 0.78, 1 }, label = "Cancel", command = "OptionsCancel()" } } }
