-- The developer's logo. The publisher's logo that opened it is done: it goes,
-- so the logos never pile up under the menu.
PopModal()
Modal { name = "DeveloperLogoWindow",
  Window { type = "DeveloperLogoWindow", name = "developerlogo", x = 0, y = 0, w = 800, h = 600 } }
