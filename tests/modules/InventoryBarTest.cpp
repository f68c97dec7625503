#include "ModulesFixture.h"

#include <memory>

#include "core/SaveGameData.h"
#include "modules/InventoryItemBox.h"
#include "modules/LunInventoryItem.h"

namespace {

// Generated pictures of known sizes (their art is in tools/art).
const str kAmira = "HiddenObject/UI/Characters/amira";    // 60 x 72
const str kKhepri = "HiddenObject/UI/Characters/khepri";  // 60 x 72
const str kNefer = "HiddenObject/UI/Characters/nefer";    // 60 x 72
const str kBox = "HiddenObject/UI/Button/checkbox0";      // 32 x 32
const str kWide = "HiddenObject/UI/Button/pausebuttonnormal";  // 120 x 40

// The shown bar: base at (446, 550), arrows at x 213 and 679 (y 533), slot i's
// item centred at (253 + 70 i, 563).
const float kSlot0X = 253, kSlotY = 563;

class InventoryBarTest : public ModulesFixture {
protected:
    void SetUp() override
    {
        ModulesFixture::SetUp();
        bar = InventoryBar::GetInstance();
        bar->PlaceShown();
    }
    // The six strings of an item, by the item's number.
    static void Add(int n, const str& picture, const str& scroll = "", const str& catType = "")
    {
        InventoryBar::GetInstance()->AddItem(picture, str::format("i%d", n), str::format("cat%d", n), picture, catType,
                                             scroll);
    }
    std::vector<str> Names() const
    {
        std::vector<str> names;
        for (LunInventoryItem* item : bar->GetItems()) names.push_back(item->GetName());
        return names;
    }
    // The text under each drawn slot, in slot order.
    std::vector<str> SlotTexts() const
    {
        std::vector<str> texts;
        for (InventoryBar::Group* g : bar->GetGroups()) texts.push_back(g->head->GetCountString());
        return texts;
    }
    std::vector<float> HeadXs() const
    {
        std::vector<float> xs;
        for (InventoryBar::Group* g : bar->GetGroups()) xs.push_back(g->head->GetPosition().x);
        return xs;
    }

    InventoryBar* bar = nullptr;
};

}  // namespace

TEST_F(InventoryBarTest, ItemsWithOnePictureShareASlotWithACount)
{
    // Each case: pictures added in order (a name after "=" is a reward's label),
    // then the text under every slot.
    struct Item { str picture; str label; };
    struct Case { const char* what; std::vector<Item> items; std::vector<str> slots; };
    const Case cases[] = {
        {"two alike", {{kAmira, ""}, {kAmira, ""}}, {"(2)"}},
        {"three alike and another", {{kAmira, ""}, {kKhepri, ""}, {kAmira, ""}, {kAmira, ""}}, {"(3)", ""}},
        {"a reward first keeps its own slot", {{kAmira, "Scroll"}, {kAmira, ""}}, {"Scroll", ""}},
        {"a reward after joins and is not drawn", {{kAmira, ""}, {kAmira, "Scroll"}}, {"(2)"}},
        // only the first group of a picture is asked, and a reward heading it takes nobody
        {"items after a reward each take a slot", {{kAmira, "Scroll"}, {kAmira, ""}, {kAmira, ""}}, {"Scroll", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->RemoveAllItems();
        int n = 0;
        for (const Item& item : c.items) Add(++n, item.picture, item.label);
        EXPECT_EQ(c.slots, SlotTexts());
        // Slots are laid out left to right from the left arrow.
        for (size_t i = 0; i < bar->GetGroups().size(); ++i) {
            EXPECT_EQ(TVec2(kSlot0X + 70 * i, kSlotY), bar->GetGroups()[i]->head->GetPosition());
            EXPECT_EQ(bar->GetGroups()[i]->head->GetPosition(), bar->GetGroups()[i]->head->GetBox()->GetPosition());
        }
    }

    // When one of two leaves, the other shows no count.
    bar->RemoveAllItems();
    Add(1, kAmira);
    Add(2, kAmira);
    std::unique_ptr<LunInventoryItem> taken(bar->TakeItem("i1"));
    ASSERT_TRUE(taken);
    EXPECT_EQ((std::vector<str>{""}), SlotTexts());
    EXPECT_TRUE(bar->HasItem("i2"));
    EXPECT_FALSE(bar->HasItem("i1"));
    EXPECT_FALSE(bar->TakeItem("i1"));
}

TEST_F(InventoryBarTest, FromTheSeventhItemOnNewItemsComeFirst)
{
    for (int n = 1; n <= 8; ++n) Add(n, str::format("Missing/picture%d", n));
    EXPECT_EQ((std::vector<str>{"i8", "i7", "i1", "i2", "i3", "i4", "i5", "i6"}), Names());
    EXPECT_EQ(8u, bar->GetGroups().size());
}

TEST_F(InventoryBarTest, ItemsAreFittedToTheirFrame)
{
    struct Case { str picture; float w, h; };
    const Case cases[] = {
        {kAmira, 60.0f * 62 / 72, 62},   // too tall: the height fits
        {kWide, 62, 40.0f * 62 / 120},   // too wide: the width fits
        {kBox, 32.0f * 4 / 3, 32.0f * 4 / 3},  // small: grown by a third, once
        {"Missing/picture", 0, 0},       // nothing to fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.c_str());
        bar->RemoveAllItems();
        Add(1, c.picture);
        LunInventoryItem* item = bar->GetItems()[0];
        EXPECT_NEAR(c.w, item->GetScaledWidth(), 0.01);
        EXPECT_NEAR(c.h, item->GetScaledHeight(), 0.01);
    }
}

TEST_F(InventoryBarTest, HoveringAnArrowScrollsUntilTheEnd)
{
    for (int n = 1; n <= 8; ++n) Add(n, str::format("Missing/picture%d", n));
    EXPECT_EQ(2, bar->GetScrollState());

    bar->OnMouseHover(653, 563);  // the right arrow's plate: the heads move left
    EXPECT_EQ(0, bar->GetScrollState());
    bar->Update(100);
    EXPECT_FLOAT_EQ(kSlot0X - 20, HeadXs()[0]);  // 0.2 px per ms
    for (int i = 0; i < 20; ++i) bar->Update(100);
    // It stops once the last slot is 50 px inside the right arrow, and stays in its state.
    EXPECT_FLOAT_EQ(kSlot0X + 490 - 120, HeadXs().back());
    EXPECT_EQ(0, bar->GetScrollState());
    bar->Draw();  // the arrows show with more than six slots

    bar->OnMouseHover(400, 100);  // anywhere else stops it
    EXPECT_EQ(2, bar->GetScrollState());

    bar->OnMouseHover(213, 533);  // left arrow: back until the first slot is 50 px inside
    EXPECT_EQ(1, bar->GetScrollState());
    for (int i = 0; i < 20; ++i) bar->Update(100);
    EXPECT_FLOAT_EQ(kSlot0X + 20, HeadXs()[0]);

    // With six slots or fewer there is nothing to scroll.
    bar->RemoveAllItems();
    for (int n = 1; n <= 6; ++n) Add(n, str::format("Missing/picture%d", n));
    bar->OnMouseHover(679, 533);
    bar->Update(500);
    EXPECT_FLOAT_EQ(kSlot0X, HeadXs()[0]);
}

TEST_F(InventoryBarTest, PressesCountOnlyBetweenTheBarsEnds)
{
    Add(1, kAmira);
    struct Case { float itemX; int pressX; bool picked; };
    const Case cases[] = {
        {118, 118, false}, {118, 119, true}, {680, 680, false}, {680, 679, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressX);
        bar->GetItems()[0]->MoveTo(c.itemX, 575);
        bar->OnMouseDown(c.pressX, 575);
        std::unique_ptr<LunInventoryItem> picked(bar->PickSelectedItem());
        EXPECT_EQ(c.picked, picked != nullptr);
        if (picked) bar->AddItem(picked->GetAltImagePath(), picked->GetName(), picked->GetHogObjCategory(),
                                 picked->GetImagePath(), picked->GetInventoryCatType(), picked->GetLabelText());
    }
    // An arrow swallows the press.
    bar->RemoveAllItems();
    Add(1, kAmira);
    EXPECT_TRUE(bar->OnMouseDown(213, 533));
    EXPECT_FALSE(bar->PickSelectedItem());
}

TEST_F(InventoryBarTest, APressPicksThePictureDrawnThere)
{
    // Amira's item sits in slot 2 until a second Amira, the seventh item, comes in
    // front and heads her group in slot 0; she keeps her old place, undrawn.
    // Once an item before her leaves, Khepri's item is drawn in that place.
    Add(1, "Missing/picture1");
    Add(2, "Missing/picture2");
    Add(3, kAmira);
    Add(4, kKhepri);
    Add(5, "Missing/picture5");
    Add(6, "Missing/picture6");
    Add(7, kAmira);
    std::unique_ptr<LunInventoryItem> gone(bar->TakeItem("i1"));
    const float slot2X = kSlot0X + 2 * 70;
    ASSERT_EQ(TVec2(slot2X, kSlotY), bar->GetGroups()[2]->head->GetPosition());
    ASSERT_EQ(str("i4"), bar->GetGroups()[2]->head->GetName());

    bar->OnMouseDown(static_cast<int>(slot2X), static_cast<int>(kSlotY));
    std::unique_ptr<LunInventoryItem> picked(bar->PickSelectedItem());
    ASSERT_TRUE(picked);
    EXPECT_EQ(str("i4"), picked->GetName());
    EXPECT_TRUE(bar->HasItem("i3"));
}

TEST_F(InventoryBarTest, AnItemIsPickedOntoTheCursorAndPutBack)
{
    // Scene picture amira, bar picture khepri; the second item has a category.
    bar->AddItem(kAmira, "key", "keys", kKhepri, "", "");
    bar->AddItem(kAmira, "coin", "coins", kNefer, "Coin", "");

    // Each is picked from the first slot; put back, it goes to the end.
    struct Case { const char* name; TVec2 at; str carriedPicture; };
    const Case cases[] = {
        {"key", TVec2(kSlot0X, kSlotY), kAmira},   // no category: the scene picture
        {"coin", TVec2(kSlot0X, kSlotY), kNefer},  // a category: the bar picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(bar->OnMouseDown(static_cast<int>(c.at.x), static_cast<int>(c.at.y)));
        LunInventoryItem* carried = bar->PickSelectedItem();
        ASSERT_TRUE(carried != nullptr);
        EXPECT_EQ(str(c.name), carried->GetName());
        EXPECT_EQ(c.carriedPicture, carried->GetPath());
        EXPECT_EQ(c.at, carried->GetPosition());  // taken from its place in the bar
        EXPECT_TRUE(carried->GetBox() == nullptr);
        EXPECT_FALSE(carried->HasCountText());
        EXPECT_FALSE(bar->HasItem(c.name));
        VeCursorMgr::GetInstance()->SetObject(carried);

        // While something is carried the bar gives nothing more.
        EXPECT_FALSE(bar->OnMouseDown(static_cast<int>(kSlot0X), static_cast<int>(kSlotY)));
        EXPECT_FALSE(bar->PickSelectedItem());

        // Put back with the six strings it was added with.
        VeCursorMgr::GetInstance()->ClearObject();
        bar->AddItem(carried->GetAltImagePath(), carried->GetName(), carried->GetHogObjCategory(),
                     carried->GetImagePath(), carried->GetInventoryCatType(), carried->GetLabelText());
        delete carried;
        EXPECT_TRUE(bar->HasItem(c.name));
    }
    EXPECT_EQ((std::vector<str>{"key", "coin"}), Names());
}

TEST_F(InventoryBarTest, TheBarSurvivesARestartWithAllSixStrings)
{
    // itemPath, name, hogObjCategory, inventoryImgPath, inventoryCatType, scrollName
    const std::vector<std::vector<str>> items = {
        {kAmira, "key", "Keys", kKhepri, "Key", ""},
        {kNefer, "scroll", "Scrolls", kBox, "", "Old scroll"},
        {kWide, "rope", "", kWide, "Rope", ""},
        {kWide, "rope2", "", kWide, "Rope", ""},
    };
    for (const auto& s : items) bar->AddItem(s[0], s[1], s[2], s[3], s[4], s[5]);
    SaveGameData& save = SaveGameData::GetInstance();
    InventoryBar::GetInstance()->SaveTo(save.Inventory());
    save.SaveInventory();
    EXPECT_EQ(4, Prefs().GetInt("inventory_inventorySize", 0, 0));

    // A new start: a new bar, the store read back as the main menu's Continue does.
    Restart();
    InventoryBar::DestroyInstance();
    bar = InventoryBar::GetInstance();
    bar->PlaceShown();
    bar->RemoveAllItems();
    save.LoadInventory();
    InventoryBar::GetInstance()->RestoreFrom(save.Inventory());

    std::vector<str> paths, names, cats, images, types, scrolls;
    bar->ExportItems(paths, names, cats, images, types, scrolls);
    ASSERT_EQ(items.size(), names.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i][1].c_str());
        EXPECT_EQ(items[i], (std::vector<str>{paths[i], names[i], cats[i], images[i], types[i], scrolls[i]}));
    }
    EXPECT_EQ((std::vector<str>{"", "Old scroll", "(2)"}), SlotTexts());

    // Eight saved items come back with the last two in front.
    InventoryRecord& record = save.Inventory();
    save.ClearInventory();
    for (int n = 1; n <= 8; ++n) {
        record.itemPath.push_back(str::format("Missing/picture%d", n));
        record.itemName.push_back(str::format("i%d", n));
        record.hogObjCategory.push_back("");
        record.inventoryImgPath.push_back("");
        record.inventoryCatType.push_back("");
        record.scrollName.push_back("");
    }
    record.count = 8;
    bar->RemoveAllItems();
    InventoryBar::GetInstance()->RestoreFrom(save.Inventory());
    EXPECT_EQ((std::vector<str>{"i8", "i7", "i1", "i2", "i3", "i4", "i5", "i6"}), Names());
}

TEST_F(InventoryBarTest, SlidesInAndOutInAboutASecond)
{
    Add(1, kAmira);
    const float shownY = 550;
    EXPECT_FLOAT_EQ(shownY, bar->GetPosition().y);

    bar->MoveToHiddenPosition();  // parked below the screen (hidden-object scenes)
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FLOAT_EQ(100 + 600 - 1.5f, bar->GetPosition().y);
    EXPECT_FLOAT_EQ(kSlotY + 100, HeadXs().empty() ? 0 : bar->GetGroups()[0]->head->GetPosition().y);

    bar->ToggleShown();  // slide in
    EXPECT_TRUE(bar->IsShown());
    EXPECT_TRUE(bar->IsSliding());
    bar->ToggleShown();  // ignored while sliding
    EXPECT_TRUE(bar->IsShown());
    int ms = 0;
    for (; bar->IsSliding() && ms < 2000; ms += 16) bar->Update(16);
    EXPECT_NEAR(1000, ms, 40);
    // Close to its shown place, not exactly: the last frame's step is dropped.
    EXPECT_NEAR(shownY, bar->GetPosition().y, 3);
    EXPECT_NE(shownY, bar->GetPosition().y);
    EXPECT_NEAR(kSlotY, bar->GetGroups()[0]->head->GetPosition().y, 3);

    bar->ToggleShown();  // slide out
    EXPECT_FALSE(bar->IsShown());
    for (ms = 0; bar->IsSliding() && ms < 2000; ms += 16) bar->Update(16);
    EXPECT_NEAR(shownY + 100, bar->GetPosition().y, 3);
    EXPECT_EQ("0", bar->GetScarabCounter().GetText());  // the scarab count, drawn in decimal
}
