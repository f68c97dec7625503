// A new game empties the rock strip and saves the empty record over the
// previous game's.
#include "ModulesFixture.h"

#include <cstring>

#include "core/SaveGameData.h"
#include "modules/RockInventory.h"

namespace {
class RockInventoryTest : public ModulesFixture {};
}  // namespace

TEST_F(RockInventoryTest, ANewGameSavesAnEmptyHiddenStrip)
{
    SaveGameData::GetInstance().SaveRockInventory({"rockOfRa", "rockOfNut"}, true);
    RockInventory* rocks = RockInventory::GetInstance();
    rocks->HideAll();
    EXPECT_EQ(0, rocks->GetRockCount());
    EXPECT_FALSE(rocks->IsStripShown());
    EXPECT_TRUE(rocks->GetSavedNames().empty());
    unsigned char record[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(Prefs().GetBinary("rockInventoryDatanumberOfItems", record, 8, 0));
    const unsigned char empty[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(empty, record, 8)) << "count 0, strip hidden";
    RockInventory::Destroy();
}
