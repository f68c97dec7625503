#include "ScreensFixture.h"

#include <cstring>

#include "bwlib/text.h"
#include "screens/HiscoresWindow.h"

namespace {

// The table exactly as given, through the file image.
void SetTable(const std::vector<std::pair<const char*, int>>& entries)
{
    uint8_t bytes[HighScoreTable::kFileSize] = {};
    for (size_t i = 0; i < entries.size(); ++i) {
        std::strncpy(reinterpret_cast<char*>(bytes + i * HighScoreTable::kNameField), entries[i].first, 14);
        const uint32_t score = static_cast<uint32_t>(entries[i].second);
        for (int b = 0; b < 4; ++b)
            bytes[HighScoreTable::kScoresOffset + i * 4 + b] = static_cast<uint8_t>(score >> (8 * b));
    }
    HighScoreTable::GetInstance().FromBytes(bytes, sizeof bytes);
}

}  // namespace

using HiscoresTest = ScreensFixture;

TEST_F(HiscoresTest, RanksAreDenseAndThePlayerSeesTheirOwn)
{
    struct Case {
        std::vector<std::pair<const char*, int>> table;
        std::vector<int> ranks;
        int own;  // Amira's rank
    };
    const Case cases[] = {
        {{{"Bast", 900}, {"Amira", 900}, {"Khepri", 800}, {"Nefer", 700}}, {1, 1, 2, 3}, 1},
        {{{"Bast", 900}, {"Khepri", 800}}, {1, 2}, 0},
        {{}, {}, 0},
        {{{"P1", 100}, {"P2", 90}, {"P3", 80}, {"P4", 70}, {"P5", 60}, {"P6", 50}, {"P7", 40}, {"P8", 30},
          {"P9", 20}, {"Amira", 10}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         10},
    };
    Boot();
    OpenMenu();  // the scripts' messages go to it
    for (const Case& c : cases) {
        SetTable(c.table);
        ASSERT_TRUE(h->RunLua("DoModal('HiddenObject/Script/hiscore.lua')"));
        h->Advance(50);
        HiscoresWindow* scores = Find<HiscoresWindow>("scores");
        ASSERT_NE(scores, nullptr);
        EXPECT_EQ(scores->GetShownRanks(), c.ranks);
        EXPECT_EQ(scores->GetOwnRank(), c.own);
        ASSERT_TRUE(h->RunLua("HiscoreClose()"));
        h->Advance(50);
    }
}

// A name of fourteen wide letters is drawn smaller, so it ends before its score.
TEST_F(HiscoresTest, ALongNameEndsBeforeItsScore)
{
    Boot();
    OpenMenu();
    SetTable({{"WWWWWWWWWWWWWW", 900}, {"Amira", 800}});
    ASSERT_TRUE(h->RunLua("SendGameMessage('highscore')"));  // through the menu's pop-up and its panel
    ASSERT_TRUE(AdvanceUntilTop("hiscore", 1500));
    h->Advance(300);
    HiscoresWindow* scores = Find<HiscoresWindow>("scores");
    ASSERT_NE(scores, nullptr);
    ASSERT_EQ(scores->GetShownSizes().size(), 2u);
    int size = scores->GetShownSizes()[0];
    EXPECT_LT(size, 24);
    EXPECT_EQ(scores->GetShownSizes()[1], 24) << "a short name keeps the table's size";
    // No ink between the name's column end and the score's first digit (the paper right of the heading for comparison).
    for (int y = 58; y < 84; y += 2) EXPECT_EQ(h->Pixel(398, y), h->Pixel(720, y)) << "row 1 at y " << y;
}
