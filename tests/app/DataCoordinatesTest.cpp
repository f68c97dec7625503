// Places and sizes from data near the int limit are kept where sums of them
// still fit an int: layouts, exits and the frame rectangles of animations.
#include <gtest/gtest.h>

#include "Harness.h"
#include "bwlib/geom.h"
#include "bwlib/texture.h"
#include "bwlib/window.h"
#include "bwlib/xml.h"
#include "modules/NavigationMgr.h"
#include "toolkit/VeLoadableAsset.h"

namespace {

const std::string kHuge = std::string(DUNEHOLD_TEST_DATA_DIR) + "/e2e/huge-coordinates";

bool Within(int v) { return v >= -2 * kBwCoordLimit && v <= 2 * kBwCoordLimit; }

}  // namespace

TEST(DataCoordinates, HugeValuesAreClampedBeforeTheyAreAdded)
{
    BwHarness h({kHuge, DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR});

    // A layout window.
    ASSERT_TRUE(h.Manager()->DoModal("Modules/Chapter1/CampWideViewScene/Script/CampWideViewScene.lua"));
    TWindow* far = h.Manager()->GetTopModalWindow()->GetChildWindow("far", -1);
    ASSERT_NE(nullptr, far);
    const TRect r = far->GetWindowRect();
    EXPECT_TRUE(Within(r.left) && Within(r.right) && Within(r.top) && Within(r.bottom));
    EXPECT_LE(r.left, r.right);

    // An exit of a level file.
    TXmlNode level;
    ASSERT_TRUE(level.ParseFile("Modules/Chapter1/CampWideViewScene/Data/level.xml"));
    NavigationMgr navigation;
    navigation.Load(level.GetChild("Level"));
    ASSERT_EQ(2u, navigation.GetRegions().size());
    const NavRegion& exit = navigation.GetRegions()[1];
    EXPECT_EQ(kBwCoordLimit, exit.x1);
    EXPECT_EQ(2 * kBwCoordLimit, exit.x2);
    str target;
    int chapter = -1, index = -1;
    navigation.HitTest(TPoint(400, 300), target, chapter, index);
    EXPECT_EQ(-1, index);

    // An animation frame's rectangle: cut no larger than the sheet.
    VeTexture sheet("HiddenObject/UI/Cursor/cursor_red");
    ASSERT_GT(sheet.GetWidth(), 0);
    VeTexture cut;
    sheet.CopyRect(2147483000, 2147483000, 2147483000, 2147483000, &cut);
    EXPECT_LE(cut.GetWidth(), sheet.GetWidth());
    EXPECT_LE(cut.GetHeight(), sheet.GetHeight());
}
