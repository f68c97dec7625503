// A chat bubble and the inventory bar as the player sees them: drawn by a
// window on the headless screen, read back by pixel.
#include <gtest/gtest.h>

#include <memory>

#include "Harness.h"
#include "bwlib/window.h"
#include "bwlib/xml.h"
#include "core/UserManager.h"
#include "modules/ChatBubbleMgr.h"
#include "modules/InventoryBar.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

namespace {

// Draws what a module draws of these two: the bar, then the dialog stack.
class ScreenProbe : public TWindow {
public:
    static TWindow* Create() { return new ScreenProbe(); }
    void Draw() override
    {
        Render2dScope scope;
        InventoryBar::GetInstance()->Draw();
        VeDialogMgr::GetInstance()->Draw();
    }
};

struct Rgb { int r, g, b; };
Rgb Colour(unsigned argb) { return Rgb{int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255)}; }

}  // namespace

TEST(ModulesScreenTest, ABubbleAndTheBarAreOnScreen)
{
    BwHarness h({DUNEHOLD_TEST_DATA_DIR "/modules", DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR});
    h.Manager()->AddWindowType("ModulesTestScreen", &ScreenProbe::Create);
    UserManager::CreateInstance()->CreateNewUser("Amira", false);
    for (const char* p : {"HiddenObject/UI/Button/pausebuttonnormal", "HiddenObject/UI/Button/pausebuttonmouseover",
                          "HiddenObject/UI/Button/pausebuttonclick"})
        VeAssetMgr::GetInstance()->LoadTexture(TextureEntry(p, true));
    {
        TXmlNode level;
        level.ParseFile("Levels/bubbles.xml");
        ChatBubbleMgr bubbles;
        bubbles.Load(level.GetChild("Level"));
        InventoryBar* bar = InventoryBar::GetInstance();
        bar->PlaceShown();
        bar->AddItem("HiddenObject/UI/Characters/nefer", "cook", "", "", "", "");

        ASSERT_TRUE(h.RunLua("DoModal('Modules/Layouts/Screen.lua')"));
        ASSERT_TRUE(bubbles.Show("three"));
        h.Advance(100);
        if (const char* out = std::getenv("DUNEHOLD_SCREENSHOT")) h.Screenshot(out);

        // The papyrus of the bubble around its centre, the portrait's frame on its
        // left (page 1 has one), the button's plate at its lower right.
        Rgb papyrus = Colour(h.Pixel(400, 360));
        EXPECT_GT(papyrus.r, 200);
        EXPECT_GT(papyrus.g, 170);
        Rgb shirt = Colour(h.Pixel(195, 300));
        EXPECT_GT(shirt.b, shirt.r);
        Rgb plate = Colour(h.Pixel(552, 362));
        EXPECT_LT(plate.b, 120);
        // The bar's dark shelf, and the item in its first slot, both dimmed by the
        // bubble's backdrop.
        Rgb shelf = Colour(h.Pixel(600, 590));
        EXPECT_LT(shelf.r, 120);
        Rgb item = Colour(h.Pixel(253, 585));
        EXPECT_GT(item.r, 3 * item.g);  // the cook's red scarf
        VeDialogMgr::Destroy();
    }
    InventoryBar::DestroyInstance();
    VeAssetMgr::Destroy();
    UserManager::DestroyInstance();
}
