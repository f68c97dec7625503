#include "ScreensFixture.h"

#include "screens/LogoWindow.h"

using LogoTest = ScreensFixture;

// Without input each logo moves on at the first frame 3000 ms after it began,
// and the title leads to the menu (with the name dialog on a first start).
TEST_F(LogoTest, EachLogoLeadsToTheNextAfterItsTime)
{
    Boot("");
    ASSERT_TRUE(h->RunScript("HiddenObject/script/mainloop.lua"));
    const char* chain[] = {"PublisherLogoWindow", "DeveloperLogoWindow", "TitleLogoWindow"};
    for (const char* logo : chain) {
        ASSERT_EQ(h->TopName(), logo);
        h->Advance(2970);
        EXPECT_EQ(h->TopName(), logo) << "still showing before 3000 ms";
        h->Advance(50);
    }
    EXPECT_EQ(h->TopName(), "mustentername");
    EXPECT_EQ(h->Manager()->GetModalCount(), 2) << "the logos are gone: only the menu and the name dialog";
}

TEST_F(LogoTest, AClickMovesOnOnlyAfterTheFadeIn)
{
    Boot();
    ASSERT_TRUE(h->RunScript("HiddenObject/script/mainloop.lua"));
    ASSERT_NE(Find<LogoWindow>("publisherlogo"), nullptr);

    h->Advance(450);
    h->Click(400, 300);  // the fader is still running
    EXPECT_EQ(h->TopName(), "PublisherLogoWindow");

    h->Advance(1000);
    h->Click(400, 300);
    EXPECT_EQ(h->TopName(), "DeveloperLogoWindow");
    EXPECT_EQ(h->Manager()->GetModalCount(), 1) << "the publisher's logo is gone";

    // The publisher's own time runs out while the developer shows: nothing runs twice.
    h->Advance(1600);
    EXPECT_EQ(h->TopName(), "DeveloperLogoWindow");

    // A returning player goes from the title straight to the menu.
    h->Advance(1500 + 3100);
    EXPECT_EQ(h->TopName(), "mainmenu");
}
