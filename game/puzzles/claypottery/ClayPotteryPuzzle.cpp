/*
 * Runs the row of pots from flags and clocks that OnTaskAnimate advances, while OnMouseDown picks
 * the lids. A press on a neighbouring pot sets busy and swapPending; the frame step swaps the lids
 * once swapClock has run, and a pot's swapDone then frees the row or leads to LevelWon. LevelWon
 * empties the row and sets levelEndPending, from which the frame step deals the next level or
 * finishes the module. BuildPots has to run before BuildLids, which reads potNumbers and hangs
 * lids on the pots.
 */
#include "puzzles/claypottery/ClayPotteryPuzzle.h"

#include <cstdlib>

#include "bwlib/sound.h"
#include "bwlib/xml.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/NumericFunctions.h"
#include "toolkit/Render2dScope.h"

namespace {

std::unique_ptr<TLuaParticleSystem> NewParticles(const char* script)
{
    std::unique_ptr<TLuaParticleSystem> system(new TLuaParticleSystem(nullptr));
    system->Init(script);
    return system;
}

}  // namespace

ClayPotteryPuzzle::ClayPotteryPuzzle() : puzzleHud(true)
{
    hudEnabled = false;
    TXmlNode document;
    TXmlNode* levelNode = LoadModuleData(document);
    data.Load(levelNode);
    for (const str& problem : data.problems) ReportPuzzleData("ClayPotteryPuzzle", problem);
    lidUpSound = PuzzleSound("HiddenObject/Audio/Sfx/lid_up.ogg");
    lidDownSound = PuzzleSound("HiddenObject/Audio/Sfx/lid_down.ogg");
    lidSwapSound = PuzzleSound("HiddenObject/Audio/Sfx/lid_swap.ogg");
    roundResetSound = PuzzleSound("HiddenObject/Audio/Sfx/round_reset.ogg");
    roundCompleteSound = PuzzleSound("HiddenObject/Audio/Sfx/round_complete.ogg");
    gameCompleteSound = PuzzleSound("HiddenObject/Audio/Sfx/game_complete.ogg");
}

ClayPotteryPuzzle::~ClayPotteryPuzzle() {}

// The folder is the level counted from 0 and the file is the pot's number: level 0, pot 3 ends in
// "Levels/0/3".
str ClayPotteryPuzzle::PotPath(int level, int number)
{
    return str::format("Modules/Chapter1/ClayPotteryPuzzleUsage1/Image/Levels/%d/%d", level, number);
}

str ClayPotteryPuzzle::LidPath(int level, int number)
{
    return str::format("Modules/Chapter1/ClayPotteryPuzzleUsage1/Image/LevelTops/%d/%d", level, number);
}

// Shows the levels won, since level starts at 0: with three levels it goes from "0/3" to "3/3".
void ClayPotteryPuzzle::SetProgressLabel()
{
    puzzleHud.SetLabelText(str::format("%d", level) + "/" + str::format("%d", data.totalLevels));
}

// Appends to pots, so the row must be empty first, and indexes data.levels unchecked, so callers
// test HasLevel before. With x0 100 and a step of 150, three pots stand at 100, 250 and 400.
void ClayPotteryPuzzle::BuildPots(int n, int levelIndex, float x0, float y)
{
    potNumbers = MakeShuffledRange(n, 0);
    ShuffleByPermutation(potNumbers);
    const float step = data.levels[levelIndex].offSetValue;
    for (int i = 0; i < n; ++i)
        pots.emplace_back(new ClayPot(potNumbers[i], PotPath(levelIndex, potNumbers[i]), x0 + i * step, y));
}

// Lids go to the pots by index, at the same x as the pot but at the caller's y. A level time of
// 60000 over 30 timer frames gives each frame a delay of 2000.
void ClayPotteryPuzzle::BuildLids(int n, int levelIndex, float x0, float y)
{
    // Never a deal that starts solved.
    lidNumbers = DealLidOrder(potNumbers);
    const float step = data.levels[levelIndex].offSetValue;
    for (int i = 0; i < n && i < static_cast<int>(pots.size()); ++i)
        pots[i]->SetLid(new PotTop(lidNumbers[i], LidPath(levelIndex, lidNumbers[i]), x0 + i * step, y));
    // The timer runs through its frames in the level's time; a timer without
    // frames keeps its delay.
    puzzleHud.SetAnimDelays(data.levels[levelIndex].time / puzzleHud.GetHintTimerFrameCount(), 120000.0f);
}

void ClayPotteryPuzzle::DealLevel()
{
    DeletePots();
    SetProgressLabel();
    if (!HasLevel(level)) return;
    const ClayPotteryLevel& l = data.levels[level];
    BuildPots(l.numPots, level, l.initialPotXPos, data.bottomPosY);
    BuildLids(l.numPots, level, l.initialPotXPos, data.topPosY);
}

void ClayPotteryPuzzle::DeletePots()
{
    pots.clear();
}

bool ClayPotteryPuzzle::AllMatched() const
{
    if (pots.empty()) return false;
    for (const std::unique_ptr<ClayPot>& pot : pots)
        if (!pot->IsMatched()) return false;
    return true;
}

int ClayPotteryPuzzle::SelectedIndex() const
{
    for (size_t i = 0; i < pots.size(); ++i)
        if (pots[i]->selected) return static_cast<int>(i);
    return -1;
}

void ClayPotteryPuzzle::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
    DealLevel();
    puzzleHud.SetHintTimerFrame(0);
    puzzleHud.PauseHintTimer();
    puzzleHud.SetSkipFrame(0);
    puzzleHud.PauseSkipAnim();
    if (puzzleHud.GetHintTimerFrameCount() < 2)
        ReportPuzzleData("ClayPotteryPuzzle", "the level timer has fewer than two frames: no level times out");
}

// Refused after the last win, so a late reset bubble cannot bring a row back. Setting the clocks
// to -1 and clearing the flags also drops a swap that was still waiting.
void ClayPotteryPuzzle::RestartLevel()
{
    if (finished) return;
    levelEndClock = swapClock = lastDiagClock = -1;
    busy = timedOut = swapPending = levelEndPending = false;
    firstIndex = secondIndex = 0;
    potteryLevelEndParticles.reset();
    levelEndParticles.reset();
    DealLevel();
    puzzleHud.SetHintTimerFrame(0);
    puzzleHud.PlayHintTimer();
}

// Destroys the pots the caller is looping over, so the caller must leave its loop at once. From
// here on level names the next level, which the label, the HasLevel test and the comparison with
// totalLevels rely on.
void ClayPotteryPuzzle::LevelWon()
{
    DeletePots();
    level += 1;
    busy = true;
    potteryLevelEndParticles = NewParticles("TLuaParticleEffects/PotteryLevelend.lua");
    potteryLevelEndParticles->DoLuaString("gActive = true;", -1, 0);
    // The caller has just started the timer again for the finished swap, so it is stopped here for
    // the pause between levels.
    puzzleHud.SetHintTimerFrame(0);
    puzzleHud.PauseHintTimer();
    PlaySound(roundCompleteSound);
    levelEndPending = true;
    levelEndParticles = NewParticles("TLuaParticleEffects/LevelCompletePfx.lua");
    SetProgressLabel();
}

bool ClayPotteryPuzzle::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    if (DialogOpen()) return true;

    for (std::unique_ptr<ClayPot>& pot : pots) pot->Update(dt);
    if (levelEndParticles) levelEndParticles->Update(static_cast<int>(dt));
    for (std::unique_ptr<ClayPot>& pot : pots) {
        if (!pot->swapDone) continue;
        // Cleared before the win test, because LevelWon sets busy again to keep clicks out until
        // the next row.
        busy = false;
        puzzleHud.PlayHintTimer();
        pot->swapDone = false;
        if (AllMatched()) {
            LevelWon();  // empties the row
            break;
        }
    }
    puzzleHud.Update(dt);

    // The time-out runs once; the level is dealt again when the reset bubble
    // has gone, or at once when no reset bubble can be shown.
    const int frames = puzzleHud.GetHintTimerFrameCount();
    // With a single frame, frame 0 would also be the last one and the level would time out at
    // once, hence the test for two.
    if (!timedOut && !finished && frames >= 2 && puzzleHud.GetHintTimerFrame() == frames - 1) {
        PlaySound(roundResetSound);
        puzzleHud.PauseHintTimer();
        // Set before Show, because RestartLevel clears it when no bubble appears; set afterwards,
        // it would go on blocking clicks.
        timedOut = true;
        if (!chatBubbles.Show("reset_chatBubble")) RestartLevel();
    }

    // pendingLastDiag makes this run once, since lastDiagDue stays true and its clock goes on
    // counting.
    if (lastDiagDue && pendingLastDiag) {
        PlaySound(gameCompleteSound);
        chatBubbles.Show("last_diag");
        pendingLastDiag = false;
    }
    if (swapPending && swapClock >= -1) {
        // Starting from -1 in steps of 16 ms, the clock reaches 1007 on the 63rd frame, and the
        // lids are swapped then.
        swapClock += dt;
        if (swapClock >= 1000 && secondIndex < static_cast<int>(pots.size()) &&
            firstIndex < static_cast<int>(pots.size())) {
            pots[secondIndex]->SwapLids(*pots[firstIndex]);
            PlaySound(lidSwapSound);
            swapPending = false;
            swapClock = -1;
        }
    }
    if (lastDiagClock > -1) {
        lastDiagClock += dt;
        if (lastDiagClock >= 3000) lastDiagDue = true;
    }
    if (levelEndPending && levelEndClock >= -1) {
        levelEndClock += dt;
        if (levelEndClock >= 3000 && HasLevel(level)) {
            puzzleHud.PlayHintTimer();
            // Dealt without DealLevel, since LevelWon has already emptied the row and set the
            // label.
            const ClayPotteryLevel& l = data.levels[level];
            BuildPots(l.numPots, level, l.initialPotXPos, data.bottomPosY);
            BuildLids(l.numPots, level, l.initialPotXPos, data.topPosY);
            levelEndClock = -1;
            busy = false;
            levelEndPending = false;
        }
    }
    // Runs in the frame of the last win, and once, because the block below clears levelEndPending.
    // That also ends the wait for another row: with totalLevels 3 and five levels in the data, the
    // fourth is not dealt.
    if (levelEndPending && level == data.totalLevels) {
        ModuleRegistry::GetInstance().SetCompleted(moduleName);
        lastDiagClock = 0;
        finished = true;
        pendingLastDiag = true;
    }
    if (potteryLevelEndParticles) potteryLevelEndParticles->Update(static_cast<int>(dt));
    if (level == data.totalLevels) {
        finished = true;
        levelEndPending = false;
    }
    return true;
}

bool ClayPotteryPuzzle::OnMouseDown(const TPoint& point)
{
    ModuleContainer::OnMouseDown(point);
    if (DialogOpen()) return true;
    puzzleHud.OnMouseDown(point);
    ApplyCarriedItemRule();
    if (busy || timedOut || finished) return false;

    // Read before the pots get the press, because the press may select another one.
    const int b = SelectedIndex();
    int k = -1;
    for (size_t i = 0; i < pots.size(); ++i)
        if (pots[i]->OnMouseDown(point)) {
            k = static_cast<int>(i);
            break;
        }
    if (k < 0) return false;
    PlaySound(lidUpSound);
    if (b == -1) return false;

    // With lid 2 raised, a press on pot 1 or 3 swaps, one on 2 puts the lid back and one on 0 or 4
    // is undone. The level timer rests during a swap until OnTaskAnimate sees swapDone.
    if (std::abs(k - b) == 1) {
        puzzleHud.PauseHintTimer();
        firstIndex = b;
        secondIndex = k;
        busy = true;
        swapPending = true;
    } else if (k == b) {
        puzzleHud.PlayHintTimer();
        PlaySound(lidDownSound);
        pots[k]->selected = false;
        pots[k]->Deselect();
    } else {
        // The lift sound was started before the distance was known, so it is cut off here.
        if (lidUpSound) lidUpSound->Kill();
        pots[k]->selected = false;
    }
    return false;
}

bool ClayPotteryPuzzle::OnMouseUp(const TPoint& point)
{
    ModuleContainer::OnMouseUp(point);
    if (DialogOpen()) return true;
    puzzleHud.OnMouseUp(point);
    return false;
}

bool ClayPotteryPuzzle::OnMouseMove(const TPoint& point)
{
    ModuleContainer::OnMouseMove(point);
    if (DialogOpen()) return true;
    puzzleHud.OnMouseMove(point);
    return false;
}

bool ClayPotteryPuzzle::OnKeyDown(char key, unsigned flags)
{
    ModuleContainer::OnKeyDown(key, flags);
    return true;
}

void ClayPotteryPuzzle::OnGameMessage(str message)
{
    puzzleHud.OnGameMessage(message);
    if (IsStartMessage(message)) {
        puzzleHud.PlayHintTimer();
        puzzleHud.PlaySkipAnim();
        if (ModuleRegistry::GetInstance().IsCompleted(moduleName))
            puzzleHud.ShowSkip();
        else
            chatBubbles.Show(moduleName + "_initHelp");
    }
    // RestartLevel does both of these steps too, but it returns early when the puzzle is finished;
    // done here, they happen in either case.
    if (message == str("reset_chatBubble") + "_popOutEffect") {
        DeletePots();
        timedOut = false;
        RestartLevel();
    }
    ModuleContainer::OnGameMessage(message);
}

void ClayPotteryPuzzle::Draw()
{
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    for (std::unique_ptr<ClayPot>& pot : pots) pot->Draw();
    if (levelEndParticles) levelEndParticles->Draw(TVec3(400, 300, 0));
    // Where the won row stood.
    if (potteryLevelEndParticles) potteryLevelEndParticles->Draw(TVec3(400, data.bottomPosY, 0));
    puzzleHud.Draw();
    ModuleContainer::Draw();
}

// Gives, for example, "level=1 pots=2:0@140,310;0:2@290,310 busy=0", where the numbers after "@"
// are a point on the lid. A pot whose lid is absent or has no such point is left out.
std::string ClayPotteryPuzzle::DescribeState() const
{
    std::string told;
    for (const std::unique_ptr<ClayPot>& pot : pots) {
        const PotTop* lid = pot->GetLid();
        TPoint at;
        if (!lid || !lid->FindClickPoint(150, [](int, int) { return true; }, at)) continue;
        told += (told.empty() ? "" : ";") + std::to_string(pot->GetNumber()) + ":" + std::to_string(lid->GetNumber()) +
                "@" + std::to_string(at.x) + "," + std::to_string(at.y);
    }
    bool moving = busy;
    for (const std::unique_ptr<ClayPot>& pot : pots) moving = moving || pot->IsMoving() || pot->selected;
    return "level=" + std::to_string(level + 1) + " pots=" + (told.empty() ? std::string("-") : told) +
           " busy=" + (moving ? "1" : "0");
}
