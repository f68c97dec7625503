// Played as a player plays the real program: a bubble opened from the main
// menu or the pause dialog closes by its own button, page after page, where
// the player sees it, and what lies under it answers again afterwards.
#include <gtest/gtest.h>

#include <string>

#include "ChapterOne.h"
#include "Moves.h"
#include "Player.h"

using namespace play;

namespace {

TEST(BubbleButtons, TheMenusAndThePauseDialogsHelpBubblesCloseByTheirOwnButtons)
{
    const fs::path dir = FreshRunDir("bubble-buttons");
    Player p(dir.string(), (dir / "bubbles.play").string());
    try {
        Look look = PastTheLogos(p);
        if (look.top == "mustentername") p.Type("Amira", 300).Click({370, 380}, 1500);
        p.WaitFor("mainmenu");
        p.Wait(1200);  // the menu fades in before it takes clicks

        look = p.See();
        const Point help = look.SpotOf("buttons", "help");
        Require(help.Valid(), "the menu shows no Help button", p);
        p.Click(help, 300);
        look = p.See();
        Require(look.Bubble(), "Help opened no bubble", p);
        EXPECT_EQ(look.Get("page"), "1/2");
        p.Shot("menu-help-open");
        EXPECT_EQ(CloseBubbles(p), 2) << "one press a page, the last one its OK";
        EXPECT_FALSE(p.See().Bubble());
        p.Shot("menu-help-closed");
        // The menu answers again: Help opens the bubble a second time.
        p.Click(help, 300);
        EXPECT_TRUE(p.See().Bubble());
        EXPECT_EQ(CloseBubbles(p), 2);

        // In the game: the pause dialog's Help, its bubble's OK, then Resume.
        p.Click(kMenuNewGame, 600);
        p.WaitFor("introMovieDialog", 3000);
        p.Click({320, 370}, 2300);
        p.WaitFor("FlashContainer", 3000);
        p.Click({400, 300}, 100).Click({400, 300}, 100).Click({400, 300}, 900);
        p.WaitFor("CampWideViewScene", 20000);
        CloseBubbles(p);
        p.Key("Escape", 1100);
        look = p.See();
        const Point pauseHelp = look.SpotOf("button", "helpButton");
        Require(pauseHelp.Valid(), "no pause dialog", p);
        p.Click(pauseHelp, 300);
        Require(p.See().Bubble(), "the pause dialog's Help opened no bubble", p);
        EXPECT_GE(CloseBubbles(p), 1);
        look = p.See();
        EXPECT_FALSE(look.Bubble());
        const Point resume = look.SpotOf("button", "resumeButton");
        Require(resume.Valid(), "the pause dialog went with its bubble", p);
        p.Click(resume, 1200);
        EXPECT_EQ(p.See().Get("dialog"), "-") << "Resume closes the pause dialog";
        EXPECT_EQ(p.End(), 0) << p.Log();
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what() << "\n" << p.Log();
    }
}

}  // namespace
