/*
 * Moves gems between the inventory bar, the cursor and the slots, and runs the ending once the
 * last gem locks. A left press sets or takes back a gem and a right click turns one; both then
 * test AllLocked and hand over to OnSolved, which starts endClock. From there OnTaskAnimate drives
 * the rest: the clock leads to ShowEndDialog, and the answers that come back through OnGameMessage
 * merely set endingPending or bonusSwitchPending, which a later animation step acts on. A lid
 * already completed has no slots, shows its final picture and goes from the start message straight
 * to ShowEndDialog.
 */
#include "puzzles/sarcophagus/SarcophagusPuzzle.h"

#include "bwlib/geom.h"
#include "bwlib/window.h"
#include "bwlib/xml.h"
#include "core/GameScript.h"
#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"
#include "core/UserManager.h"
#include "modules/HudPanel.h"
#include "modules/InventoryBar.h"
#include "modules/LunInventoryItem.h"
#include "modules/ModuleRegistry.h"
#include "puzzles/sarcophagus/GemSlot.h"
#include "scenes/BonusYesNoDialog.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"
#include "toolkit/VeImage.h"

namespace {
// Compared with "less than": 34 scarabs lead to the good-work bubble, 35 to the bonus dialog.
const int kBonusScarabs = 35;
const int kEndDelayMs = 2500;
}

const std::vector<str>& SarcophagusPuzzle::FinaleItems()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<str> items = {"TScepter1", "TSnakeCrest", "TScepter2", "TTile5",
                                           "Tile4",     "Tile3",       "Tile2",     "Tile1"};
    return items;
}

SarcophagusPuzzle::SarcophagusPuzzle()
{
    TXmlNode document;
    TXmlNode* level = LoadModuleData(document);
    LoadSlots(level);

    SaveGameData& save = SaveGameData::GetInstance();
    save.LoadWallPuzzleFlags();
    bool allGemsFixed = false, cageOpened = false;
    // The call fills both flags together; the lid uses just the first.
    save.GetWallPuzzleFlags(allGemsFixed, cageOpened);
    solved = allGemsFixed;
}

// Defined here, where GemSlot and VeImage are complete types: the header only forward-declares
// them, and the unique_ptr members need the full types to delete what they own.
SarcophagusPuzzle::~SarcophagusPuzzle() {}

// Without a Level or Gems element the list stays empty, which AllLocked counts as unsolved. A
// missing Data element costs only the sound paths; the slots are still built.
void SarcophagusPuzzle::LoadSlots(TXmlNode* level)
{
    if (!level) {
        ReportPuzzleData("SarcophagusPuzzle", "the level file has no Level element: no gem slots");
        return;
    }
    str placing, rotation, correct;
    if (TXmlNode* data = level->GetChild("Data")) {
        placing = data->GetAttribute("gemPlacingSoundPath");
        rotation = data->GetAttribute("gemRotationSoundPath");
        correct = data->GetAttribute("gemCorrectPlacingSoundPath");
    }
    TXmlNode* gems = level->GetChild("Gems");
    if (!gems) {
        ReportPuzzleData("SarcophagusPuzzle", "the level file has no Gems: no gem slots");
        return;
    }
    gems->ResetChildren();
    while (TXmlNode* gem = gems->GetNextChild("Gem")) {
        // A slot without a Position element stays at 0,0.
        float x = 0, y = 0;
        if (TXmlNode* position = gem->GetChild("Position")) {
            x = BwClampCoordf(position->GetAttribute("posX").to_float());
            y = BwClampCoordf(position->GetAttribute("posY").to_float());
        }
        const str image = gem->GetChildContent("ImagePath");
        const float turn = gem->GetChildContent("ReqRotRad").to_float();
        const str type = gem->GetAttribute("type");
        if (image.empty() || type.empty()) {
            ReportPuzzleData("SarcophagusPuzzle", "a gem slot without its picture or type is left out");
            continue;
        }
        // Written as a negated range so that a NaN fails it too. A turn of 400 is reported here
        // and passed on as 0; the slot itself is kept.
        if (!(turn >= 0 && turn <= 360)) {
            ReportPuzzleData("SarcophagusPuzzle", "a gem's turn is not between 0 and 360 degrees; it needs none");
        }
        slots.emplace_back(new GemSlot(gem->GetAttribute("name"), type, image, TVec2(x, y),
                                       (turn >= 0 && turn <= 360) ? turn : 0.0f, placing, rotation, correct));
    }
}

void SarcophagusPuzzle::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
    if (ModuleRegistry::GetInstance().IsCompleted(moduleName)) {
        finalImage.reset(new VeImage("Modules/Chapter4/SarcophagusPuzzle/Image/Sarcophagus", 400, 300,
                                     "Sarcophagus", 1.0f, true, 0));
        // With no slots left AllLocked answers false, so solved has to be set by hand here; it is
        // what turns right clicks away.
        slots.clear();
        solved = true;
        // The finished lid is the end of the story: its exit would lead back
        // into the burial hall, whose only button is this lid.
        navigation.Clear();
        if (hud) hud->DisableButtons();
    } else {
        InventoryBar* bar = InventoryBar::GetInstance();
        // One missing item out of the eight is enough to clear this. It chooses which start and
        // help bubbles appear and does not stop gems from being set.
        itemsPresent = true;
        for (const str& item : FinaleItems())
            if (!bar->HasItem(item)) {
                itemsPresent = false;
                break;
            }
    }
    gameOverSound = PuzzleSound("HiddenObject/Audio/Sfx/game_over.ogg");
}

bool SarcophagusPuzzle::AllLocked() const
{
    // Without this test the loop would find nothing unlocked in an empty list, and a lid with no
    // slots would count as solved.
    if (slots.empty()) return false;
    for (const std::unique_ptr<GemSlot>& slot : slots)
        if (!slot->IsLocked()) return false;
    return true;
}

void SarcophagusPuzzle::ReturnHeldItems()
{
    ReturnPlacedGems();
}

void SarcophagusPuzzle::ReturnPlacedGems()
{
    // A solved lid keeps its gems. Short of that even locked ones go back: with three of four
    // slots locked, all three gems return to the bar.
    if (AllLocked()) return;
    for (std::unique_ptr<GemSlot>& slot : slots)
        if (slot->IsOccupied() || slot->IsLocked()) slot->ReturnGemToBar();
}

void SarcophagusPuzzle::OnGameMessage(str message)
{
    if (IsStartMessage(message)) {
        // A finished lid goes straight on to its end: the start bubble speaks
        // of the gems still to set, and would hold the exits off under it.
        if (ModuleRegistry::GetInstance().IsCompleted(moduleName))
            ShowEndDialog();
        else
            chatBubbles.Show(moduleName + (itemsPresent ? "_InvItemsPresent" : "_InvItemsMissing"));
    }
    // This must equal the key ShowGoodWork passes plus the suffix, so a change to either string
    // has to be made in both places, or the bubble would close without starting the ending.
    if (message == moduleName + "_goodWork_diag" + "_popOutEffect") {
        QuitSave();
        // Zero means due: the next OnTaskAnimate plays the ending, outside this message handler.
        endingPending = 0;
        leaving = true;
    }
    // The save dialog's button sends the same message: only the bonus
    // dialog's counts here, once.
    // The switch is asked for until it is accepted (see OnTaskAnimate).
    if (message == "yesButtonPress" && bonusPending) {
        bonusPending = false;
        bonusSwitchPending = true;
    }
    if (message == "help") chatBubbles.Show(moduleName + (itemsPresent ? "_help" : "_InvItemsMissingHelp"));
    // "save", "quit", "toMainMenu" and every other save give the placed gems
    // back first (ReturnHeldItems).
    ModuleContainer::OnGameMessage(message);
    // Comes after the base has handled the message. The bit is or-ed in, so the window's other
    // flags stay as they are.
    if (message == "reactivate") {
        if (TWindow* pause = GetChildWindow("pause")) pause->SetFlags(pause->GetFlags() | 0x100);
    }
}

bool SarcophagusPuzzle::OnMouseDown(const TPoint& point)
{
    ModuleContainer::OnMouseDown(point);
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    if (!cursor->HasObject()) {
        const bool attachedNow = pickedItem != nullptr;
        if (attachedNow) AttachPickedItem();
        // One press either picks an item from the bar or takes a gem back,
        // never both (the first would be lost under the second).
        if (!attachedNow) {
            for (std::unique_ptr<GemSlot>& slot : slots) {
                // Locked gems cannot be taken back, and the first loose gem under the point wins.
                if (!slot->GemHit(point) || !slot->IsOccupied() || slot->IsLocked()) continue;
                pickedItem = slot->ReturnGemToCursor();
                if (pickedItem) AttachPickedItem();
                break;
            }
        }
        return false;
    }

    bool setAtAngle = false;
    for (std::unique_ptr<GemSlot>& slot : slots) {
        // Read again for each slot, because an offer that places the gem crooked returns false yet
        // empties the cursor; the cast then gives null and the loop ends. An object of another
        // type ends it as well.
        LunInventoryItem* item = dynamic_cast<LunInventoryItem*>(cursor->GetObject());
        if (!item) break;
        item->BuildAlphaMask();
        if (slot->OfferItem(item)) {
            setAtAngle = true;
            if (AllLocked()) OnSolved();
            break;
        }
    }
    // Also reached after a gem was placed crooked, when the cursor has already let go of it. A
    // press on the bar comes here even if a slot has just locked.
    if (InventoryBar::GetInstance()->HitTestImage(point.x, point.y) || !setAtAngle) ReturnCarriedItem();
    return false;
}

bool SarcophagusPuzzle::OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents event)
{
    // Right clicks wait while a dialog is open or a fade runs, like every press.
    if (solved || static_cast<int>(event) != 1 || DialogOpen() || fader.IsFading()) return true;
    chatBubbles.MarkBubbleShown(moduleName + "_rotate", 1);
    for (std::unique_ptr<GemSlot>& slot : slots) {
        if (!slot->GemHit(point)) continue;
        const float n = slot->GetNeededTurn();
        // The turn is split evenly over the clicks: 90 degrees gives 2 of 45, 180 gives 3 of 60
        // and 270 gives 4 of 67.5.
        const int steps = n <= 90 ? 2 : (n <= 180 ? 3 : 4);
        slot->Turn(n / steps, point);
        break;
    }
    if (AllLocked()) OnSolved();
    return true;
}

void SarcophagusPuzzle::OnSolved()
{
    // Both mouse handlers can arrive here, and right clicks test AllLocked even when they hit no
    // gem; the guard keeps the clock and the sound from starting twice.
    if (solved) return;
    smokeEffect.reset(new TLuaParticleSystem());
    smokeEffect->Init("TLuaParticleEffects/hangingLampSmoke.lua");
    smokeEffect->DoLuaString("gActive = true");
    PlaySound(gameOverSound);
    ModuleRegistry::GetInstance().SetCompleted(moduleName);
    solved = true;
    // Zero starts the clock; -1 means it is stopped.
    endClock = 0;
    navigation.Clear();
    if (hud) hud->DisableButtons();
    leaving = true;
}

void SarcophagusPuzzle::ShowGoodWork()
{
    chatBubbles.Show("SarcophagusPuzzle_goodWork_diag");
}

void SarcophagusPuzzle::ShowEndDialog()
{
    // Saving gives placed gems back through ReturnHeldItems, but by now the slots are all locked
    // or already cleared, so none leaves the lid.
    SaveAndCommit();
    if (ScoreKeeper::GetInstance().GetScarabs() < kBonusScarabs) {
        ShowGoodWork();
        return;
    }
    UserManager* users = UserManager::GetInstance();
    if (!users || users->GetGame().empty()) {
        // A player who switched the save prompt off still reaches an ending.
        ShowGoodWork();
        return;
    }
    // The pointer is never set back to null, so this puzzle object opens the bonus dialog at most
    // once, even after the dialog has gone.
    if (bonusDialog) return;
    bonusDialog = new BonusYesNoDialog();
    bonusPending = true;
    VeDialogMgr::GetInstance()->Push(bonusDialog);
}

void SarcophagusPuzzle::PlayEnding()
{
    SaveAndCommit();
    SaveGameData::GetInstance().SetGameCompleted(1);
    RunGameLua("SwapToModal('HiddenObject/Script/gameEndPlayer.lua');");
}

// Slots are joined by semicolons, as in "slots=A:locked@400,300;B:empty@120,80 lid=open". A
// completed lid has none and gives "slots=- lid=solved".
std::string SarcophagusPuzzle::DescribeState() const
{
    std::string told;
    for (const std::unique_ptr<GemSlot>& slot : slots) {
        const TVec2 centre = slot->GetPosition();
        TPoint at(static_cast<int>(centre.x), static_cast<int>(centre.y));
        // A set gem is told by a point on it, where a right click turns it.
        if (slot->GetGem()) slot->GetGem()->FindClickPoint(150, [](int, int) { return true; }, at);
        // Locked is tested first, since a locked slot may count as occupied too.
        const char* state = slot->IsLocked() ? "locked" : (slot->IsOccupied() ? "set" : "empty");
        told += (told.empty() ? "" : ";") + BwLookWord(slot->GetType().std()) + ":" + state + "@" +
                std::to_string(at.x) + "," + std::to_string(at.y);
    }
    return "slots=" + (told.empty() ? std::string("-") : told) + " lid=" + (solved ? "solved" : "open");
}

bool SarcophagusPuzzle::OnMessage(TMessage* message)
{
    // The base still sees the message, but its answer is dropped: the caller gets false in any
    // case.
    ModuleContainer::OnMessage(message);
    return false;
}

bool SarcophagusPuzzle::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    for (std::unique_ptr<GemSlot>& slot : slots) slot->UpdateDust(dt);
    if (smokeEffect) smokeEffect->Update(static_cast<int>(dt));
    if (endClock >= 0) {
        endClock += static_cast<int>(dt);
        // The delay must be exceeded, not just reached: with steps of 40 ms the clock stands at
        // 2480 after 62 of them and fires on the 63rd, at 2520.
        if (endClock > kEndDelayMs) {
            endClock = -1;
            ShowEndDialog();
        }
    }
    if (endingPending >= 0) {
        // Cleared before the call, so one closed bubble plays the ending once.
        endingPending = -1;
        PlayEnding();
    }
    // The bonus dialog's OK: the bonus pyramid opens once the dialog has gone
    // and the exits take the switch (a bubble or the pause dialog may hold
    // them off for a while); it is never dropped.
    if (bonusSwitchPending && !DialogOpen() && !fader.IsFading()) {
        navigation.SetDisabled(false);
        // A refused switch leaves the flag set, and the next step asks again.
        if (navigation.GoToModule("PyramidPuzzleUsage2", fader)) {
            bonusSwitchPending = false;
            leaving = true;
        }
    }
    return true;
}

bool SarcophagusPuzzle::OnMouseUp(const TPoint& point)
{
    ModuleContainer::OnMouseUp(point);
    return false;
}

bool SarcophagusPuzzle::OnMouseMove(const TPoint& point)
{
    ModuleContainer::OnMouseMove(point);
    return false;
}

void SarcophagusPuzzle::Draw()
{
    // Lives until the end of Draw, so everything below is drawn inside its scope, back to front:
    // smoke over the lid and the base's own drawing on top.
    Render2dScope pass;
    DrawObjects();
    for (std::unique_ptr<GemSlot>& slot : slots) slot->DrawSlot();
    if (finalImage) finalImage->Draw();
    if (smokeEffect) smokeEffect->Draw(TVec3(400, 300, 0));
    ModuleContainer::Draw();
}
