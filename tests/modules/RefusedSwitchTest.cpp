// A press on a scene button into a module that cannot be opened changes
// nothing: no fade, no save, and the buttons are not left "switching" (which
// would keep the green cursor away for the rest of the visit).
#include "ModulesFixture.h"

#include "bwlib/xml.h"
#include "modules/SceneButtonMgr.h"
#include "toolkit/VeScreenFader.h"

namespace {
class RefusedSwitchTest : public ModulesFixture {};
}  // namespace

TEST_F(RefusedSwitchTest, AButtonIntoAnUnbuiltModuleKeepsTheSceneAsItWas)
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    registry.SelectChapter(1);
    ASSERT_TRUE(wm->DoModal("Modules/Layouts/Camp.lua"));
    TXmlNode document;
    ASSERT_TRUE(document.ParseFile("Levels/buttons.xml"));
    SceneButtonMgr buttons;
    buttons.Load(document.GetChild("Level"));
    VeScreenFader fader("moduleContainerFader");
    Messages();

    EXPECT_FALSE(buttons.OnMouseDown(TPoint(230, 300), fader));
    EXPECT_FALSE(buttons.IsSwitching());
    EXPECT_FALSE(fader.IsFading());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ("", wm->GetScript()->GetGlobalString("hiddenObjGameName"));

    // A button into a module that opens begins the switch.
    EXPECT_TRUE(buttons.OnMouseDown(TPoint(600, 300), fader));
    EXPECT_TRUE(buttons.IsSwitching());
    EXPECT_TRUE(fader.IsFading());
    EXPECT_EQ(std::vector<std::string>{"save"}, Messages());
    EXPECT_EQ("Hill", wm->GetScript()->GetGlobalString("hiddenObjGameName"));
}
