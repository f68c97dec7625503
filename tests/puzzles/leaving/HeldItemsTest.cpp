// Every way out of a puzzle that holds items keeps the inventory whole. Each
// case brings a puzzle to a step where it holds something outside the bar (an
// item on the cursor, gems set in the lid, a scroll being read, a scroll
// waiting or in flight, the win sequence running, a bubble or the bonus
// dialog open; the water rings, the inlay and the clay pots take no item, so
// theirs is an item picked up from the bar, in play and while the won puzzle
// waits to leave), leaves by one way (the exit, Escape and the main menu with
// yes to saving, the window's close, the program's quit, SIGTERM, a chapter
// change, the bonus dialog's OK), starts the game again on the same store and
// continues. The bar and what the puzzle holds then are the same items as
// before (none lost, none twice; what a finished puzzle used up stays used),
// and the puzzle can still be finished from there.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "bwlib/xml.h"
#include "core/ScoreKeeper.h"
#include "modules/NavigationMgr.h"
#include "puzzles/ClayPotsOrder.h"
#include "puzzles/LightsOut.h"
#include "puzzles/claypottery/ClayPot.h"
#include "puzzles/claypottery/ClayPotteryPuzzle.h"
#include "puzzles/claypottery/PotTop.h"
#include "puzzles/hanginglamp/HangingLamp.h"
#include "puzzles/hanginglamp/HangingLampPuzzle.h"
#include "puzzles/patternmatching/PatternMatchingGame.h"
#include "puzzles/patternmatching/PatternMatchingTile.h"
#include "puzzles/sarcophagus/GemSlot.h"
#include "puzzles/sarcophagus/LidGems.h"
#include "puzzles/sarcophagus/SarcophagusPuzzle.h"
#include "puzzles/walllamp/WallLamp.h"
#include "puzzles/walllamp/WallLampPuzzle.h"
#include "puzzles/waterring/WaterRing.h"
#include "puzzles/waterring/WaterRingPuzzle.h"
#include "scenes/BonusYesNoDialog.h"
#include "scenes/ScenesFixture.h"

namespace {

using Items = std::multiset<std::string>;

enum Way { kExit, kMainMenu, kClose, kQuit, kSigterm, kNextChapter, kBonusOk };

const char* WayName(Way way)
{
    static const char* const names[] = {"Exit", "MainMenu", "Close", "Quit", "Sigterm", "NextChapter", "BonusOk"};
    return names[way];
}

const char* const kLidImage = "Modules/Chapter4/SarcophagusPuzzle/Image/";

using Gem = LidGem;

std::string Text(const Items& items)
{
    std::string t;
    for (const std::string& i : items) t += i + " ";
    return t.empty() ? "(none)" : t;
}

}  // namespace

class HeldItems : public ScenesFixture {
public:
    using ScenesFixture::Bar;
    using ScenesFixture::CloseBubbles;
    using ScenesFixture::Dialogs;
    using ScenesFixture::h;
    using ScenesFixture::PickUp;

    void SetUp() override
    {
        home = BwHarness::MakeTempHome();
        Start();
    }
    void TearDown() override
    {
        ShutDown();
        std::error_code ignored;
        if (!HasFailure()) std::filesystem::remove_all(home, ignored);
    }

    // A start of the game on the case's store; the loop's close and quit paths
    // answer the window's events as in the real program.
    void Start()
    {
        // The scene fixture's boot, on the game's own data only (its folder
        // in front holds a main menu of its own). The first start of a case
        // begins a game; a later one keeps its marks.
        BootOn({DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR}, home, !started);
        started = true;
        h->SetEventHandler([this](TEvent& e) { return HandleLoopEvent(h->Platform(), e); });
    }

    void Chapter(int n)
    {
        ModuleRegistry::GetInstance().SelectChapter(n);
        VeAssetMgr::GetInstance()->SetChapter(n);
    }
    void Enter(const str& module)
    {
        Open(module, 1200);
        CloseBubbles();
        h->Advance(600);
    }
    template <class T>
    T* Puzzle(const char* name) const
    {
        return dynamic_cast<T*>(h->Find(name));
    }
    SarcophagusPuzzle* Lid() const { return Puzzle<SarcophagusPuzzle>("SarcophagusPuzzle"); }
    HangingLampPuzzle* Lamps() const { return Puzzle<HangingLampPuzzle>("HangingLampPuzzle"); }
    WallLampPuzzle* Wall() const { return Puzzle<WallLampPuzzle>("WallLampPuzzle"); }

    // ---- what the player holds: the bar, the cursor and what the puzzle keeps ----

    Items Held() const
    {
        Items held;
        for (LunInventoryItem* item : Bar()->GetItems()) held.insert(item->GetName().std());
        if (LunInventoryItem* carried = dynamic_cast<LunInventoryItem*>(VeCursorMgr::GetInstance()->GetObject()))
            held.insert(carried->GetName().std());
        if (SarcophagusPuzzle* lid = Lid())
            for (const std::unique_ptr<GemSlot>& slot : lid->GetSlots())
                if (slot->GetGem()) held.insert(slot->GetGem()->GetName().std());
        if (HangingLampPuzzle* lamps = Lamps())
            if (lamps->GetZoomedItem()) held.insert(lamps->GetZoomedItem()->GetName().std());
        if (WallLampPuzzle* wall = Wall())
            if (wall->GetScroll().IsShown()) held.insert(wall->GetData().scrollName.std());
        return held;
    }

    // ---- the sarcophagus ----

    GemSlot* SlotOf(const str& type) const
    {
        for (const std::unique_ptr<GemSlot>& slot : Lid()->GetSlots())
            if (slot->GetType() == type) return slot.get();
        return nullptr;
    }
    void DropGem(const Gem& gem)
    {
        PickUp(gem.item);
        h->MouseMove(gem.x, gem.y);
        h->Advance(50);
        h->Click(gem.x, gem.y);
        h->Advance(100);
    }
    void SetGem(const Gem& gem)
    {
        DropGem(gem);
        CloseBubbles();  // the hint on turning, once
        for (int clicks = 0; SlotOf(gem.item) && !SlotOf(gem.item)->IsLocked() && clicks < 10; ++clicks) {
            h->RightClick(gem.x, gem.y);
            h->Advance(50);
        }
    }
    void EnterLid(int scarabs)
    {
        Chapter(4);
        ScoreKeeper::GetInstance().LoadScarabs();
        for (int i = 0; i < scarabs; ++i) ScoreKeeper::GetInstance().AddBonusScarab();
        for (const str& item : SarcophagusPuzzle::FinaleItems())
            Bar()->AddItem(str(kLidImage) + item, item, item, str(kLidImage) + item + "Inv", "", "");
        GiveItem("dates");
        Enter("SarcophagusPuzzle");
    }
    // A press while a bubble pops out is the bubble's: a second round sets what the first missed.
    void SolveLid()
    {
        for (int round = 0; round < 3 && !Lid()->IsSolved(); ++round)
            for (const Gem& gem : LidGems())
                if (!SlotOf(gem.item)->IsOccupied()) {
                    h->Advance(500);
                    SetGem(gem);
                } else if (!SlotOf(gem.item)->IsLocked()) {
                    h->RightClick(gem.x, gem.y);
                    h->Advance(50);
                }
    }

    // ---- the hanging lamps ----

    void EnterLamps()
    {
        Chapter(2);
        for (const char* name : {"Scroll1", "Scroll2", "Scroll3", "Scroll4"})
            Bar()->AddItem("Modules/Chapter2/WallLampPuzzle/Image/scroll", name, name,
                           "Modules/Chapter2/WallLampPuzzle/Image/scrollInv", "", "The lamp scroll");
        GiveItem("dates");
        Enter("HangingLampPuzzle");
    }
    std::vector<bool> LampsLit() const
    {
        std::vector<bool> lit;
        for (const std::unique_ptr<HangingLamp>& lamp : Lamps()->GetLamps()) lit.push_back(lamp->IsLit());
        return lit;
    }
    void SolveLampLevel()
    {
        const int rows = Lamps()->GetData().numRows, cols = Lamps()->GetData().numCols;
        std::vector<bool> want(rows * cols, false);
        for (int i : Lamps()->GetRequiredList()) want[i] = true;
        const int clicks = ClicksFor(rows, cols, LampsLit(), want);
        ASSERT_GT(clicks, 0);
        for (size_t i = 0; i < Lamps()->GetLamps().size(); ++i) {
            if (!(clicks & (1 << i))) continue;
            const TVec2 p = Lamps()->GetLamps()[i]->GetPosition();
            h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
            h->Advance(300);
        }
    }
    void ReadScroll(const str& name)
    {
        PickUp(name);
        h->Advance(100);
        ASSERT_NE(Lamps()->GetZoomedItem(), nullptr);
    }
    // Every level; the last leaves for chapter 3's map.
    void WinLamps()
    {
        while (Lamps() && Lamps()->GetLevel() < 4 && !Lamps()->IsFinished()) {
            const int level = Lamps()->GetLevel();
            SolveLampLevel();
            h->Advance(2200);
            if (Lamps() && Lamps()->GetLevel() == level && !Lamps()->IsFinished()) {
                ADD_FAILURE() << "level " << level << " was not won";
                return;
            }
        }
        for (int i = 0; i < 40 && h->TopName() != "MapScreenChapter3"; ++i) h->Advance(500);
        EXPECT_EQ(h->TopName(), "MapScreenChapter3");
    }

    // ---- the wall of torches ----

    void EnterWall()
    {
        Chapter(2);
        GiveItem("dates");
        Enter("WallLampPuzzle");
    }
    void PutTorchesOut()
    {
        for (int i = 0; i < 40 && !Wall()->AcceptsClicks(); ++i) h->Advance(100);  // the start torches catch fire
        std::vector<bool> lit;
        for (const std::unique_ptr<WallLamp>& lamp : Wall()->GetLamps()) lit.push_back(lamp->IsLit());
        const int clicks = ClicksFor(Wall()->GetData().numRows, Wall()->GetData().numCols, lit,
                                     std::vector<bool>(lit.size(), false));
        ASSERT_GT(clicks, 0);
        for (size_t i = 0; i < Wall()->GetLamps().size(); ++i) {
            if (!(clicks & (1 << i))) continue;
            const TVec2 p = Wall()->GetLamps()[i]->GetPosition();
            h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
            h->Advance(400);
        }
        ASSERT_TRUE(Wall()->GetScroll().IsShown());
    }
    void TakeScroll()
    {
        h->Advance(1500);  // it fades in
        const TVec2 p = Wall()->GetScroll().GetEffect()->GetImage()->GetPosition();
        h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
        h->Advance(100);
    }

    // ---- the water rings, the inlay and the clay pots: an item from the bar in the hand ----

    // The puzzle of that chapter with dates in the bar.
    void EnterWithDates(int chapter, const str& module)
    {
        Chapter(chapter);
        GiveItem("dates");
        Enter(module);
    }
    void CarryDates()
    {
        PickUp("dates");
        ASSERT_TRUE(VeCursorMgr::GetInstance()->HasObject()) << "the dates are not in the hand";
    }
    WaterRingPuzzle* Rings() const { return Puzzle<WaterRingPuzzle>("WaterRingPuzzle"); }
    PatternMatchingGame* Inlay() const { return Puzzle<PatternMatchingGame>("DecorativeInlayPuzzle"); }
    ClayPotteryPuzzle* Pots() const { return dynamic_cast<ClayPotteryPuzzle*>(Module()); }
    void ClickAt(TVec2 p, unsigned after)
    {
        h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
        h->Advance(after);
    }
    // Every level, each ring in the order it appeared, up to the win.
    void SolveRings()
    {
        while (Rings() && !ModuleRegistry::GetInstance().IsCompleted("WaterRingPuzzle")) {
            const int level = Rings()->GetLevel();
            bool clickable = false;
            for (int i = 0; i < 200 && !clickable; ++i) {
                clickable = !Rings()->GetRings().empty();
                for (const auto& ring : Rings()->GetRings()) clickable = clickable && ring->IsClickable();
                if (!clickable) h->Advance(100);
            }
            ASSERT_TRUE(clickable) << "the rings of level " << level << " never became clickable";
            for (size_t k = 0; k < Rings()->GetRings().size(); ++k)
                for (const auto& ring : Rings()->GetRings())
                    if (ring->GetIndex() == static_cast<int>(k)) ClickAt(ring->GetPosition(), 50);
            ASSERT_EQ(Rings()->GetLevel(), level + 1) << "level " << level << " was not won";
            h->Advance(1600);
        }
    }
    // Every pair of equal tiles.
    void SolveInlay()
    {
        for (int i = 0; i < 40 && Inlay()->GetState() != 0; ++i) h->Advance(250);  // the tiles are laid down
        h->Advance(600);
        const auto& tiles = Inlay()->GetTiles();
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j)
                if (tiles[i]->GetSelected() == 0 && tiles[j]->GetSelected() == 0 &&
                    tiles[i]->GetCardId() == tiles[j]->GetCardId()) {
                    ClickAt(tiles[i]->GetHome(), 300);
                    ClickAt(tiles[j]->GetHome(), 300);
                }
        h->Advance(200);
        ASSERT_TRUE(Inlay()->AllMatched());
    }
    // Neighbours' lids swapped until each row is home, row after row.
    void SolvePots()
    {
        for (int row = 0; row < 3 && Pots() && !Pots()->IsFinished(); ++row) {
            for (int i = 0; i < 40 && Pots()->GetPots().empty(); ++i) h->Advance(100);  // the next row is dealt
            const auto& pots = Pots()->GetPots();
            for (int guard = 0; guard < 40 && !pots.empty(); ++guard) {
                const int swapAt = FirstLidSwap(pots);
                ASSERT_GE(swapAt, 0);
                const TVec2 left = pots[swapAt]->GetLid()->GetPosition(), right = pots[swapAt + 1]->GetLid()->GetPosition();
                ClickAt(left, 50);
                ClickAt(right, 2600);
            }
        }
        ASSERT_TRUE(Pots() && Pots()->IsFinished());
    }

    // ---- ways out, and back ----

    void Leave(Way way)
    {
        switch (way) {
        case kExit: {
            const str here = h->TopName();
            ModuleContainer* module = Module();
            ASSERT_NE(module, nullptr);
            const NavRegion* open = nullptr;
            for (const NavRegion& r : module->GetNavigation().GetRegions())
                if (!r.isLocked && !r.targetModuleName.empty()) open = &r;
            ASSERT_NE(open, nullptr) << "no open exit";
            const int x = (open->x1 + open->x2) / 2, y = (open->y1 + open->y2) / 2;
            // A carried item goes back with the first press, the second leaves.
            for (int i = 0; i < 3 && !module->IsLeaving(); ++i) {
                h->MouseMove(x, y);
                h->Advance(50);
                h->Click(x, y);
                h->Advance(100);
            }
            for (int i = 0; i < 40 && h->TopName() == here; ++i) h->Advance(100);
            ASSERT_NE(h->TopName(), here) << "the exit led nowhere";
            h->Advance(1000);
            break;
        }
        case kMainMenu:
            h->Key(TEvent::kEscape);
            h->Advance(1200);
            h->Click(400, 388);  // main menu
            h->Advance(1000);
            h->Click(300, 405);  // yes, save
            for (int i = 0; i < 40 && h->TopName() != "mainmenu"; ++i) h->Advance(100);
            ASSERT_EQ(h->TopName(), "mainmenu");
            break;
        case kClose:
            h->Send(TEvent(TEvent::kCloseRequest));
            ASSERT_TRUE(h->QuitRequested());
            break;
        case kQuit:
            h->Send(TEvent(TEvent::kQuit));
            ASSERT_TRUE(h->QuitRequested());
            break;
        case kSigterm:
            BwInstallQuitSignals();
            raise(SIGTERM);
            h->Advance(50);
            ASSERT_TRUE(h->QuitRequested()) << "SIGTERM did not end the game";
            break;
        case kNextChapter:
            // What a bubble that leads into another chapter sends before the switch.
            ASSERT_TRUE(h->RunLua("SendGameMessage('moveToNextChapter')"));
            break;
        case kBonusOk: {
            BonusYesNoDialog* bonus = dynamic_cast<BonusYesNoDialog*>(Dialogs()->GetTop());
            ASSERT_NE(bonus, nullptr);
            const TRect yes = bonus->GetYesButton().GetPicture(0).GetRect();
            h->Click((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
            for (int i = 0; i < 60 && h->TopName() != "PyramidPuzzleUsage2"; ++i) h->Advance(100);
            ASSERT_EQ(h->TopName(), "PyramidPuzzleUsage2");
            h->Send(TEvent(TEvent::kQuit));
            break;
        }
        }
    }

    // Another start on the same store, the menu's Continue, and the module it opens.
    void ContinueGame()
    {
        ShutDown();
        Start();
        ASSERT_TRUE(h->RunLua("SwapToModal('HiddenObject/Script/mainmenu.lua')"));
        h->Advance(1200);
        ASSERT_EQ(h->TopName(), "mainmenu");
        ASSERT_TRUE(h->RunLua("SendGameMessage('continue')"));
        for (int i = 0; i < 300 && (h->TopName() == "mainmenu" || h->TopName() == "LoadingBarWindow"); ++i)
            h->Advance(100);
        h->Advance(1500);  // the fade-in and the start message
    }

    std::string home;
    bool started = false;
};

namespace {

struct HeldCase {
    const char* label;
    const char* module;
    std::function<void(HeldItems&)> reach;  // from a fresh start to the step
    std::vector<Way> ways;                  // the ways out the step allows
    // After Continue: "" the same items as before; else what a finished
    // puzzle left of them ("-" nothing).
    std::string afterUse;
    // The puzzle is opened again when Continue led elsewhere (not for a puzzle
    // that sent the player into the next chapter).
    bool reenter;
    std::function<void(HeldItems&)> finish;  // plays on to the puzzle's end
};

const std::vector<Gem>& Gems()
{
    static const std::vector<Gem> gems = LidGems();
    return gems;
}

// The lid: every gem set, then its end: the good-work bubble or the bonus
// dialog, each leading on (the ending movie, the bonus pyramid).
void FinishLid(HeldItems& t)
{
    BwHarness& h = *t.h;
    if (h.TopName() == "PyramidPuzzleUsage2") return;  // the bonus game, already on
    ASSERT_EQ(h.TopName(), "SarcophagusPuzzle");
    if (!ModuleRegistry::GetInstance().IsCompleted("SarcophagusPuzzle")) {
        t.CloseBubbles();
        ASSERT_TRUE(t.Dialogs()->IsEmpty()) << "a dialog stays open";
        ASSERT_FALSE(t.Bar()->GetGroups().empty()) << "the bar shows none of its " << t.Bar()->GetItems().size() << " items";
        t.SolveLid();
        ASSERT_TRUE(t.Lid()->IsSolved()) << "the lid cannot be finished: " << t.Lid()->DescribeState()
                                         << " carrying " << VeCursorMgr::GetInstance()->HasObject() << " dialogs "
                                         << !t.Dialogs()->IsEmpty();
    }
    for (int i = 0; i < 40 && t.Dialogs()->IsEmpty(); ++i) h.Advance(100);
    if (BonusYesNoDialog* bonus = dynamic_cast<BonusYesNoDialog*>(t.Dialogs()->GetTop())) {
        h.Advance(1200);
        const TRect yes = bonus->GetYesButton().GetPicture(0).GetRect();
        h.Click((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
        for (int i = 0; i < 60 && h.TopName() != "PyramidPuzzleUsage2"; ++i) h.Advance(100);
        EXPECT_EQ(h.TopName(), "PyramidPuzzleUsage2");
        return;
    }
    t.CloseBubbles();
    for (int i = 0; i < 40 && h.TopName() != "FlashContainer"; ++i) h.Advance(100);
    EXPECT_EQ(h.TopName(), "FlashContainer") << "the good-work bubble leads to the ending";
}

void FinishLamps(HeldItems& t)
{
    if (t.h->TopName() == "MapScreenChapter3") return;
    ASSERT_NE(t.Lamps(), nullptr);
    for (const char* scroll : {"Scroll1", "Scroll2", "Scroll3", "Scroll4"})
        EXPECT_TRUE(t.Bar()->HasItem(scroll)) << scroll;
    t.WinLamps();
}

void FinishWall(HeldItems& t)
{
    if (ModuleRegistry::GetInstance().IsCompleted("WallLampPuzzle")) {
        EXPECT_TRUE(t.Bar()->HasItem("Scroll1"));
        return;
    }
    ASSERT_NE(t.Wall(), nullptr);
    if (!t.Wall()->GetScroll().IsShown()) t.PutTorchesOut();
    t.TakeScroll();
    t.h->Advance(3000);
    EXPECT_TRUE(t.Bar()->HasItem("Scroll1"));
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("WallLampPuzzle"));
}

// A puzzle that takes no item: it can be finished, and the item picked up is back in the bar.
void FinishPlain(HeldItems& t, const char* module, const std::function<void(HeldItems&)>& solve)
{
    if (!ModuleRegistry::GetInstance().IsCompleted(module)) {
        ASSERT_EQ(t.h->TopName(), module);
        ASSERT_TRUE(t.Dialogs()->IsEmpty()) << "a dialog stays open";
        solve(t);
        EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted(module));
    }
    EXPECT_TRUE(t.Bar()->HasItem("dates"));
}
void FinishRings(HeldItems& t)
{
    FinishPlain(t, "WaterRingPuzzle", [](HeldItems& p) { p.SolveRings(); });
}
void FinishInlay(HeldItems& t)
{
    FinishPlain(t, "DecorativeInlayPuzzle", [](HeldItems& p) { p.SolveInlay(); });
}
void FinishPots(HeldItems& t)
{
    FinishPlain(t, t.h->TopName().c_str(), [](HeldItems& p) { p.SolvePots(); });
}

const std::vector<Way> kEveryWay = {kExit, kMainMenu, kClose, kQuit, kSigterm, kNextChapter};
const std::vector<Way> kNoExit = {kMainMenu, kClose, kQuit, kSigterm, kNextChapter};
const std::vector<Way> kEnding = {kClose, kQuit, kSigterm, kNextChapter};

std::vector<HeldCase> Cases()
{
    return {
        {"LidGemCarried", "SarcophagusPuzzle",
         [](HeldItems& t) {
             t.EnterLid(0);
             t.PickUp(Gems()[0].item);
         },
         kEveryWay, "", true, FinishLid},
        {"LidGemsSet", "SarcophagusPuzzle",
         [](HeldItems& t) {
             t.EnterLid(0);
             t.SetGem(Gems()[0]);
             t.DropGem(Gems()[1]);
         },
         kEveryWay, "", true, FinishLid},
        {"LidHelpBubbleOverASetGem", "SarcophagusPuzzle",
         [](HeldItems& t) {
             t.EnterLid(0);
             t.SetGem(Gems()[2]);
             ASSERT_TRUE(t.h->RunLua("SendGameMessage('help')"));
             t.h->Advance(1200);
             ASSERT_FALSE(t.Dialogs()->IsEmpty());
         },
         kEnding, "", true, FinishLid},
        {"LidSolvedEndRunning", "SarcophagusPuzzle",
         [](HeldItems& t) {
             t.EnterLid(0);
             t.SolveLid();
             t.h->Advance(500);
         },
         kEnding, "dates", true, FinishLid},
        {"LidBonusDialog", "SarcophagusPuzzle",
         [](HeldItems& t) {
             t.EnterLid(35);
             t.SolveLid();
             t.h->Advance(4000);
             ASSERT_NE(dynamic_cast<BonusYesNoDialog*>(t.Dialogs()->GetTop()), nullptr);
         },
         {kClose, kQuit, kSigterm, kBonusOk}, "dates", false, FinishLid},
        {"LampScrollRead", "HangingLampPuzzle",
         [](HeldItems& t) {
             t.EnterLamps();
             t.ReadScroll("Scroll1");
             t.h->Advance(3000);
         },
         kNoExit, "", true, FinishLamps},
        {"LampLastLevelWonWithAScrollRead", "HangingLampPuzzle",
         [](HeldItems& t) {
             t.EnterLamps();
             for (int level = 0; level < 3; ++level) {
                 t.SolveLampLevel();
                 t.h->Advance(2200);
             }
             ASSERT_EQ(t.Lamps()->GetLevel(), 3);
             t.SolveLampLevel();
             t.ReadScroll("Scroll2");  // within the two seconds of the win
             t.h->Advance(2100);
             ASSERT_TRUE(t.Lamps()->IsFinished());
         },
         kNoExit, "-", false, FinishLamps},
        {"WallScrollWaiting", "WallLampPuzzle",
         [](HeldItems& t) {
             t.EnterWall();
             t.PutTorchesOut();
         },
         kEveryWay, "", true, FinishWall},
        {"WallScrollInFlight", "WallLampPuzzle",
         [](HeldItems& t) {
             t.EnterWall();
             t.PutTorchesOut();
             t.TakeScroll();
             ASSERT_TRUE(t.Wall()->GetScroll().IsFlying());
         },
         kEveryWay, "", true, FinishWall},
        {"RingsItemCarried", "WaterRingPuzzle",
         [](HeldItems& t) {
             t.EnterWithDates(1, "WaterRingPuzzle");
             t.CarryDates();
         },
         kEveryWay, "", true, FinishRings},
        {"RingsWonItemCarried", "WaterRingPuzzle",
         [](HeldItems& t) {
             t.EnterWithDates(1, "WaterRingPuzzle");
             t.SolveRings();
             t.CarryDates();  // while the fountain plays, before the puzzle leaves
         },
         kNoExit, "", true, FinishRings},
        {"InlayItemCarried", "DecorativeInlayPuzzle",
         [](HeldItems& t) {
             t.EnterWithDates(2, "DecorativeInlayPuzzle");
             t.CarryDates();
         },
         kEveryWay, "", true, FinishInlay},
        {"InlayWonItemCarried", "DecorativeInlayPuzzle",
         [](HeldItems& t) {
             t.EnterWithDates(2, "DecorativeInlayPuzzle");
             t.SolveInlay();
             t.CarryDates();
         },
         kNoExit, "", true, FinishInlay},
        {"PotsItemCarried", "ClayPotteryPuzzleUsage1",
         [](HeldItems& t) {
             t.EnterWithDates(1, "ClayPotteryPuzzleUsage1");
             t.CarryDates();
         },
         kEveryWay, "", true, FinishPots},
        {"JarsWonItemCarried", "ClayPotteryPuzzleUsage2",
         [](HeldItems& t) {
             t.EnterWithDates(4, "ClayPotteryPuzzleUsage2");
             t.SolvePots();
             t.CarryDates();
         },
         kNoExit, "", true, FinishPots},
    };
}

// gtest names a failing case by its label and way.
void PrintTo(const HeldCase& c, std::ostream* os)
{
    *os << c.label;
}

std::vector<std::pair<HeldCase, Way>> Table()
{
    std::vector<std::pair<HeldCase, Way>> table;
    for (const HeldCase& c : Cases())
        for (Way way : c.ways) table.push_back({c, way});
    return table;
}

}  // namespace

class HeldItemsWay : public HeldItems, public ::testing::WithParamInterface<std::pair<HeldCase, Way>> {};

TEST_P(HeldItemsWay, AfterContinueTheSameItemsAndThePuzzleCanBeFinished)
{
    const HeldCase& c = GetParam().first;
    const Way way = GetParam().second;
    c.reach(*this);
    if (HasFatalFailure()) return;
    const Items before = Held();
    Leave(way);
    if (HasFatalFailure()) return;
    ContinueGame();
    if (HasFatalFailure()) return;
    if (c.reenter && h->TopName() != c.module) {
        // Continue opened the place the player left to; the puzzle is entered again.
        Chapter(VeAssetMgr::GetInstance()->GetChapter());
        Enter(c.module);
    }
    Items expected = before;
    if (!c.afterUse.empty()) {
        expected.clear();
        if (c.afterUse != "-") expected.insert(c.afterUse);
    }
    EXPECT_EQ(Text(Held()), Text(expected)) << "before: " << Text(before) << "; Continue opened " << h->TopName().c_str();
    c.finish(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzleStepAndWay, HeldItemsWay, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<std::pair<HeldCase, Way>>& info) {
                             return std::string(info.param.first.label) + "_" + WayName(info.param.second);
                         });

// A finished module entered again leads on, with fewer than 35 scarabs and
// with 35: after its bubbles and dialogs are answered as a player answers
// them (a full skip meter pressed in a puzzle that can be played again), it
// has an open exit or an active button, or it has moved on by itself.
class CompletedModules : public HeldItems, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    struct Offer {
        std::string problem;  // "" when the module offers a way on
        str target;           // where its exit or button leads ("" when it moved on by itself)
    };

    // Answers what the module shows until it offers a way on.
    Offer WayOn(const str& module)
    {
        bool skipped = false;
        for (int round = 0; round < 120; ++round) {
            if (h->TopName() != module) return {"", ""};
            if (!Dialogs()->IsEmpty()) {
                h->Advance(1100);  // the pop-in ends
                if (BonusYesNoDialog* bonus = dynamic_cast<BonusYesNoDialog*>(Dialogs()->GetTop())) {
                    const TRect yes = bonus->GetYesButton().GetPicture(0).GetRect();
                    h->Click((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
                } else if (!Dialogs()->IsEmpty()) {
                    h->Click(607, 367);  // a bubble's page
                }
                h->Advance(400);
                continue;
            }
            ModuleContainer* shown = Module();
            if (!shown) return {"no module window", ""};
            for (const NavRegion& r : shown->GetNavigation().GetRegions())
                if (!r.isLocked && !r.targetModuleName.empty() && !shown->GetNavigation().IsDisabled())
                    return {"", r.targetModuleName};
            for (SceneButton* button : shown->GetSceneButtons().GetButtons())
                if (button->IsActive()) return {"", button->GetName()};
            // Something to use an item on is play, not a dead end.
            if (shown->GetInteractiveObjects().AnyActive()) return {"", ""};
            if (!skipped && ModuleRegistry::GetInstance().GetModuleType(module) == ModuleRecord::PUZZLE) {
                skipped = true;
                h->RunLua("SendGameMessage('skip')");
            }
            h->Advance(250);
        }
        ModuleContainer* shown = Module();
        return {"still " + h->TopName().std() + (shown ? " " + shown->Describe() : std::string()), ""};
    }
};

TEST_P(CompletedModules, EveryFinishedModuleOfTheChapterLeadsOn)
{
    const int chapter = GetParam().first, scarabs = GetParam().second;
    std::vector<str> modules;
    for (const auto& entry : ModuleRegistry::GetInstance().GetAllModules())
        if (entry.second.chapterIndex == chapter - 1 && entry.second.type != 0 && entry.first != "LoadingBarWindow")
            modules.push_back(entry.first);
    ASSERT_FALSE(modules.empty());
    for (const str& module : modules) {
        SCOPED_TRACE(module.c_str());
        ShutDown();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
        home = BwHarness::MakeTempHome();
        started = false;
        Start();
        Chapter(chapter);
        ScoreKeeper::GetInstance().LoadScarabs();  // the fresh store's none
        for (int i = 0; i < scarabs; ++i) ScoreKeeper::GetInstance().AddBonusScarab();
        ModuleRegistry::GetInstance().SetCompleted(module);
        Open(module, 1200);
        const Offer offer = WayOn(module);
        EXPECT_EQ(offer.problem, "");
        // The place it leads to leads on in its turn: no dead end one step away.
        if (!offer.problem.empty() || offer.target.empty()) continue;
        SCOPED_TRACE(("on to " + offer.target.std()).c_str());
        Open(offer.target, 1200);
        EXPECT_EQ(WayOn(offer.target).problem, "");
    }
}

INSTANTIATE_TEST_SUITE_P(ByChapterAndScarabs, CompletedModules,
                         ::testing::Values(std::make_pair(1, 0), std::make_pair(1, 35), std::make_pair(2, 0),
                                           std::make_pair(2, 35), std::make_pair(3, 0), std::make_pair(3, 35),
                                           std::make_pair(4, 0), std::make_pair(4, 35)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return "Chapter" + std::to_string(info.param.first) + "With" +
                                    std::to_string(info.param.second) + "Scarabs";
                         });
