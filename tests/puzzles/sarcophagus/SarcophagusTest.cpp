// The sarcophagus lid, played on the real chapter 4 data: gems go only into
// their own slots, turn by their steps until they lock, come back on a left
// click or when the player leaves, and the solved lid ends the game with the
// good-work bubble and the ending movie, or with 35 scarabs the bonus dialog.
#include <gtest/gtest.h>

#include "LidGems.h"
#include "core/ScoreKeeper.h"
#include "puzzles/sarcophagus/GemSlot.h"
#include "puzzles/sarcophagus/SarcophagusPuzzle.h"
#include "scenes/BonusYesNoDialog.h"
#include "scenes/ScenesFixture.h"
#include "modules/ChatBubbleDialog.h"

namespace {
const char* const kImage = "Modules/Chapter4/SarcophagusPuzzle/Image/";
}  // namespace

class SarcophagusTest : public ScenesFixture {
protected:
    void SetUp() override
    {
        Boot("");
        ModuleRegistry::GetInstance().SelectChapter(4);
        VeAssetMgr::GetInstance()->LoadSound(SoundEntry("HiddenObject/Audio/Sfx/object_wrong.ogg", true, true));
    }

    void GiveAll()
    {
        for (const str& item : SarcophagusPuzzle::FinaleItems()) Give(item);
    }
    void Give(const str& item)
    {
        Bar()->AddItem(str(kImage) + item, item, item, str(kImage) + item + "Inv", "", "");
    }

    void Enter()
    {
        Open("SarcophagusPuzzle");
        CloseBubbles();
        h->Advance(600);
    }

    SarcophagusPuzzle* Puzzle() const { return dynamic_cast<SarcophagusPuzzle*>(h->Find("SarcophagusPuzzle")); }

    GemSlot* SlotOfType(const str& type) const
    {
        for (const std::unique_ptr<GemSlot>& slot : Puzzle()->GetSlots())
            if (slot->GetType() == type) return slot.get();
        return nullptr;
    }

    // Picks the item from the bar, carries it to (x, y) and drops it there.
    void Drop(const str& item, int x, int y)
    {
        PickUp(item);
        h->MouseMove(x, y);
        h->Advance(50);
        h->Click(x, y);
        h->Advance(100);
    }

    // Sets a gem and turns it until its slot locks; returns the right clicks it took.
    int SetGem(const LidGem& gem)
    {
        Drop(gem.item, gem.x, gem.y);
        int clicks = 0;
        while (!SlotOfType(gem.item)->IsLocked() && clicks < 10) {
            h->RightClick(gem.x, gem.y);
            h->Advance(50);
            ++clicks;
        }
        return clicks;
    }

    str TopBubble() const
    {
        ChatBubbleDialog* bubble = dynamic_cast<ChatBubbleDialog*>(Dialogs()->GetTop());
        return bubble ? bubble->GetName() : str();
    }
};

TEST_F(SarcophagusTest, TheStartBubbleSaysWhetherTheEightItemsAreThere)
{
    Give("Tile1");
    Open("SarcophagusPuzzle");
    EXPECT_FALSE(Puzzle()->ItemsPresent());
    EXPECT_EQ(TopBubble(), "SarcophagusPuzzle_InvItemsMissing");
    ShutDown();

    SetUp();
    GiveAll();
    Open("SarcophagusPuzzle");
    EXPECT_TRUE(Puzzle()->ItemsPresent());
    EXPECT_EQ(TopBubble(), "SarcophagusPuzzle_InvItemsPresent");
}

TEST_F(SarcophagusTest, EachGemTurnsByItsStepsUntilItLocks)
{
    GiveAll();
    Enter();
    // 0 locks on the drop; up to 90 degrees two clicks, up to 180 three, more four.
    for (const LidGem& gem : LidGems()) {
        const int expected = gem.turn == 0 || gem.turn == 360 ? 0 : gem.turn <= 90 ? 2 : gem.turn <= 180 ? 3 : 4;
        EXPECT_EQ(SetGem(gem), expected) << gem.item.c_str() << " needs " << gem.turn;
        EXPECT_TRUE(SlotOfType(gem.item)->IsLocked()) << gem.item.c_str();
        EXPECT_FALSE(Bar()->HasItem(gem.item));
    }
    EXPECT_TRUE(Puzzle()->IsSolved());
}

TEST_F(SarcophagusTest, OnlyAGemOfTheSlotsTypeIsSet)
{
    GiveAll();
    Enter();
    const std::vector<LidGem> gems = LidGems();
    const LidGem& target = gems[3];
    const str wrong = gems[4].item;
    Drop(wrong, target.x, target.y);
    EXPECT_FALSE(SlotOfType(target.item)->IsOccupied());
    EXPECT_FALSE(SlotOfType(wrong)->IsOccupied());
    EXPECT_TRUE(Bar()->HasItem(wrong)) << "a gem dropped on another's slot goes back to the bar";
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());

    // Dropped away from every slot: back too.
    Drop(wrong, 60, 60);
    EXPECT_TRUE(Bar()->HasItem(wrong));
}

TEST_F(SarcophagusTest, ALeftClickTakesAnUnlockedGemBackAndLeavingReturnsEveryGem)
{
    GiveAll();
    Enter();
    LidGem turning;
    for (const LidGem& gem : LidGems())
        if (gem.turn > 0 && gem.turn < 360) turning = gem;
    Drop(turning.item, turning.x, turning.y);
    GemSlot* slot = SlotOfType(turning.item);
    ASSERT_TRUE(slot->IsOccupied());
    ASSERT_FALSE(slot->IsLocked());

    h->Click(turning.x, turning.y);
    h->Advance(50);
    EXPECT_FALSE(slot->IsOccupied());
    EXPECT_EQ(VeCursorMgr::GetInstance()->GetObjectName(), turning.item);

    // Set two gems, lock one, then leave: both are in the bar again, and a
    // second save finds nothing left to give back.
    h->Click(turning.x, turning.y);
    h->Advance(50);
    const LidGem locked = LidGems()[3];
    SetGem(locked);
    ASSERT_TRUE(SlotOfType(locked.item)->IsLocked());
    Puzzle()->OnGameMessage("save");
    Puzzle()->OnGameMessage("save");
    EXPECT_TRUE(Bar()->HasItem(turning.item));
    EXPECT_TRUE(Bar()->HasItem(locked.item));
    for (const std::unique_ptr<GemSlot>& s : Puzzle()->GetSlots()) EXPECT_FALSE(s->IsOccupied());
}

TEST_F(SarcophagusTest, RightClicksWaitWhileADialogIsOpen)
{
    GiveAll();
    Enter();
    LidGem turning;
    for (const LidGem& gem : LidGems())
        if (gem.turn > 0 && gem.turn < 360) turning = gem;
    Drop(turning.item, turning.x, turning.y);
    Puzzle()->OnGameMessage("help");
    h->Advance(100);
    ASSERT_FALSE(Dialogs()->IsEmpty());
    h->RightClick(turning.x, turning.y);
    h->Advance(50);
    EXPECT_EQ(SlotOfType(turning.item)->GetTurned(), 0.0f);
}

TEST_F(SarcophagusTest, TheSolvedLidEndsInTheGoodWorkBubbleAndTheEndingMovie)
{
    GiveAll();
    Enter();
    for (const LidGem& gem : LidGems()) SetGem(gem);
    ASSERT_TRUE(Puzzle()->IsSolved());
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("SarcophagusPuzzle"));
    h->RightClick(LidGems()[0].x, LidGems()[0].y);  // nothing turns once solved
    h->Advance(2000);
    EXPECT_TRUE(Dialogs()->IsEmpty());
    h->Advance(700);
    EXPECT_EQ(TopBubble(), "SarcophagusPuzzle_goodWork_diag");
    CloseBubbles();
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "FlashContainer");
}

TEST_F(SarcophagusTest, ThirtyFiveScarabsOpenTheBonusDialogWhoseYesOpensTheBonusPyramid)
{
    for (int i = 0; i < 35; ++i) ScoreKeeper::GetInstance().AddBonusScarab();
    GiveAll();
    Enter();
    // The save question's button sends the same message: nothing happens yet.
    Puzzle()->OnGameMessage("yesButtonPress");
    EXPECT_EQ(h->TopName(), "SarcophagusPuzzle");
    for (const LidGem& gem : LidGems()) SetGem(gem);
    h->Advance(2700);
    BonusYesNoDialog* bonus = dynamic_cast<BonusYesNoDialog*>(Dialogs()->GetTop());
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(Puzzle()->BonusPending());
    h->Advance(1200);  // the pop-in ends
    const TRect yes = bonus->GetYesButton().GetPicture(0).GetRect();
    h->Click((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
    h->Advance(3000);
    EXPECT_EQ(h->TopName(), "PyramidPuzzleUsage2");
}

TEST_F(SarcophagusTest, WithThePromptOffThirtyFiveScarabsStillReachAnEnding)
{
    for (int i = 0; i < 35; ++i) ScoreKeeper::GetInstance().AddBonusScarab();
    UserManager::GetInstance()->ToggleSaveInfo();
    ASSERT_TRUE(UserManager::GetInstance()->GetGame().empty());
    GiveAll();
    Enter();
    for (const LidGem& gem : LidGems()) SetGem(gem);
    h->Advance(2700);
    EXPECT_EQ(TopBubble(), "SarcophagusPuzzle_goodWork_diag");
}

TEST_F(SarcophagusTest, ACompletedLidShowsTheOpenedSarcophagusAndNoSlots)
{
    ModuleRegistry::GetInstance().SetCompleted("SarcophagusPuzzle");
    Open("SarcophagusPuzzle");
    EXPECT_NE(Puzzle()->GetFinalImage(), nullptr);
    EXPECT_TRUE(Puzzle()->GetSlots().empty());
}
