// The ways out of a scene are seen: over every level file of the game, an
// exit's picture is drawn whole on the screen wherever the pointer is in it,
// and shows (whole) as the pointer comes near; a finished hidden-object scene
// shows its ways out without the pointer.
#include "ScenesFixture.h"

#include <filesystem>

#include "bwlib/xml.h"
#include "modules/ChatBubbleMgr.h"
#include "modules/NavigationMgr.h"

namespace {

bool Whole(const TRect& r) { return r.left >= 0 && r.top >= 0 && r.right <= 800 && r.bottom <= 600; }

std::string Show(const TRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class WaysOutShownTest : public ScenesFixture {};

TEST_F(WaysOutShownTest, EveryExitOfEveryLevelShowsItsWholePictureInsideAndNearIt)
{
    ChatBubbleMgr noBubbles;
    int exits = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DUNEHOLD_DATA_DIR "/Modules")) {
        if (entry.path().filename() != "level.xml") continue;
        const std::string file = std::filesystem::relative(entry.path(), DUNEHOLD_DATA_DIR).string();
        TXmlNode document;
        ASSERT_TRUE(document.ParseFile(file)) << file;
        NavigationMgr nav;
        nav.Load(document.GetChild("Level"));
        for (const NavRegion& r : nav.GetRegions()) {
            if (r.isLocked || (r.targetModuleName.empty() && r.targetChapterNum < 0) || r.x2 <= r.x1) continue;
            if (r.GetTextureWidth() <= 0) continue;  // a map's places, drawn by the map itself
            SCOPED_TRACE(file + " exit to " + r.targetModuleName.std());
            ++exits;
            // Inside: at its corners and middle, the cursor picture lies whole on the screen.
            const TPoint inside[] = {{r.x1, r.y1}, {r.x2 - 1, r.y1}, {r.x1, r.y2 - 1}, {r.x2 - 1, r.y2 - 1},
                                     {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}};
            for (const TPoint& p : inside) {
                if (p.x < 0 || p.y < 0 || p.x >= 800 || p.y >= 600) continue;
                nav.OnMouseHover(p, noBubbles);
                const VeImage* cursor = nav.GetCurrent();
                if (!cursor) continue;  // an exit earlier in the file covers this point
                EXPECT_TRUE(Whole(cursor->GetRect())) << "at " << p.x << "," << p.y << ": " << Show(cursor->GetRect());
            }
            // Near: a little beside its middle, on the screen's side, its picture shows whole.
            const int mx = (r.x1 + r.x2) / 2, my = (r.y1 + r.y2) / 2;
            const int gap = NavigationMgr::kNearExit / 2;
            const TPoint near[] = {{r.x1 - gap, my}, {r.x2 + gap, my}, {mx, r.y1 - gap}, {mx, r.y2 + gap}};
            bool shown = false;
            for (const TPoint& p : near) {
                if (p.x < 0 || p.y < 0 || p.x >= 800 || p.y >= 600) continue;
                nav.OnMouseHover(p, noBubbles);
                if (nav.GetCurrent()) continue;  // the pointer is over another exit
                for (const TRect& sign : nav.GetSignRects()) {
                    shown = true;
                    EXPECT_TRUE(Whole(sign)) << "near " << p.x << "," << p.y << ": " << Show(sign);
                }
            }
            EXPECT_TRUE(shown) << "no picture as the pointer nears the exit";
        }
    }
    EXPECT_GT(exits, 40);
}

// The tent's scene, finished: its one exit, a strip along the window's left
// edge, shows its arrow whole once the level-end bubble has gone, with the
// pointer far away; while a bubble is open nothing is drawn over it.
TEST_F(WaysOutShownTest, AFinishedHiddenObjectSceneShowsItsWayOut)
{
    ModuleRegistry::GetInstance().SetCompleted("CampTentHOG");
    Open("CampTentHOG");
    NavigationMgr& nav = Module()->GetNavigation();
    h->MouseMove(600, 300);
    h->Advance(100);
    if (!Dialogs()->IsEmpty()) {
        EXPECT_TRUE(nav.GetSignRects().empty()) << "drawn over the bubble";
    }
    CloseBubbles();
    h->Advance(200);
    EXPECT_TRUE(nav.IsShowingWayOut());
    const std::vector<TRect> signs = nav.GetSignRects();
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_TRUE(Whole(signs[0])) << Show(signs[0]);
    EXPECT_LE(signs[0].left, 40) << "at the exit on the left";
}

}  // namespace
