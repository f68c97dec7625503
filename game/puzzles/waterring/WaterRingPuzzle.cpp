/*
 * Runs a memory game with ripple rings as a small state machine driven by the animation tick,
 * clicks and game messages. A tick advances the rings and starts the next when one has had its
 * time; when all are done they become clickable together. OnMouseDown compares the clicked ring
 * with the first unclicked one and ends in LevelSolved or WrongClick. These two only set flags and
 * start timers; OnTaskAnimate later builds the next level, replays the lost one or leaves. The
 * flag ringsStarted keeps the several messages that can begin the first show from beginning it
 * twice.
 */
#include "puzzles/waterring/WaterRingPuzzle.h"

#include "bwlib/xml.h"
#include "core/TopModal.h"
#include "toolkit/Render2dScope.h"

WaterRingPuzzle::WaterRingPuzzle()
{
    // The document lives only as long as this constructor: the record keeps strings and numbers,
    // never a node pointer.
    TXmlNode document;
    TXmlNode* levelNode = LoadModuleData(document);
    data.Load(levelNode);
    for (const str& problem : data.problems) ReportPuzzleData("WaterRingPuzzle", problem);
}

WaterRingPuzzle::~WaterRingPuzzle() {}

void WaterRingPuzzle::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
    gameOverPopup.Init("HiddenObject/Script/gameover.lua");
    exit.Init("TLuaParticleEffects/levelenddust.lua", "HiddenObject/Audio/Sfx/levelend.ogg");
    nextLevelTimer.Stop();
    retryTimer.Stop();
    ringsStarted = false;
    failureSound = PuzzleSound(data.failureSoundPath);
    victorySound = PuzzleSound(data.victorySoundPath);
    incorrectSound = PuzzleSound(data.incorrectSoundPath);
    level = 0;
    levelWon = false;
    gameOver = false;
    fountain.reset();
    // The rings are built here but stay idle until StartRings, which waits for the start message
    // or the end of the intro.
    BuildLevel(0, true);
    chancesLeft = data.numChances;
    AddHudButton("numChances", TVec2(700, 530), "numChances", 0);
    UpdateChancesLabel(chancesLeft);
    AddHudButton("help", TVec2(0, 530), "help", 1);
}

void WaterRingPuzzle::UpdateChancesLabel(int count)
{
    SetChancesLabel(count);
}

// Appends to the rings already in the list, so the list must be empty beforehand. A level number
// out of range adds nothing, which also covers data without any level.
void WaterRingPuzzle::BuildLevel(int level_, bool shuffle)
{
    if (level_ < 0 || level_ >= data.NumLevels()) return;
    if (shuffle) data.Shuffle();
    // Load caps the count at the number of places, so positions[j] stays in range. Looks may be
    // fewer and are used again in turn: 5 rings with 3 looks take 0, 1, 2, 0, 1. The modulo never
    // meets an empty list, because without looks Load keeps no level.
    const int n = data.numRipples[level_];
    size_t k = 0;
    for (int j = 0; j < n; ++j) {
        const std::pair<str, str>& look = data.ringLooks[k];
        k = (k + 1) % data.ringLooks.size();
        rings.emplace_back(new WaterRing(j, look.first, data.onceAnimPath, data.repeatAnimPath,
                                         data.clickableImagePath, look.second, data.positions[j].posX,
                                         data.positions[j].posY));
    }
}

void WaterRingPuzzle::ClearRings()
{
    rings.clear();
}

void WaterRingPuzzle::StartFirstRing()
{
    if (!rings.empty()) rings[0]->StartRingAnim();
}

// Builds new rings to drop the clicks made so far, but without a shuffle, so the player sees the
// same places, looks and order again.
void WaterRingPuzzle::RetryLevel()
{
    ClearRings();
    BuildLevel(level, false);
    StartFirstRing();
}

void WaterRingPuzzle::StartRings()
{
    if (ringsStarted) return;
    ringsStarted = true;
    StartFirstRing();
}

bool WaterRingPuzzle::OnMessage(TMessage* message)
{
    ModuleContainer::OnMessage(message);
    return false;
}

bool WaterRingPuzzle::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    gameOverPopup.Update(dt);
    exit.Update(dt, *this);
    if (retryTimer.Advance(dt, 1500)) RetryLevel();

    // The rings of a level appear one after the other.
    for (size_t i = 0; i < rings.size(); ++i) {
        // Update returns true only in the frame a ring's time is up, so the choice below is made
        // once per ring. The rings start in list order, which is also the order in which they must
        // be clicked.
        if (!rings[i]->Update(dt)) continue;
        bool allDone = true;
        for (const std::unique_ptr<WaterRing>& ring : rings) allDone = allDone && ring->IsDone();
        if (allDone) {
            for (std::unique_ptr<WaterRing>& ring : rings) ring->SetClickable();
        } else {
            for (std::unique_ptr<WaterRing>& ring : rings)
                if (!ring->IsDone()) {
                    ring->StartRingAnim();
                    break;
                }
        }
    }

    if (fountain) fountain->Update(static_cast<int>(dt));

    // The rings are dropped here and not in LevelSolved, which runs inside OnMouseDown's loop over
    // them. Clearing an empty list again in later frames does no harm, and levelWon stays set
    // until the pause is over.
    if (levelWon) {
        ClearRings();
        if (nextLevelTimer.Advance(dt, 1500)) {
            // LevelSolved has already raised the level. With 3 levels, solving index 2 makes it 3,
            // which is no longer below 3, so the puzzle is won.
            if (level < data.NumLevels()) {
                // The won level's fountain ends with it: it would hide the next level's rings.
                fountain.reset();
                BuildLevel(level, true);
                StartFirstRing();
            } else {
                exit.Win(TopModalName(), data.calledTargetModule, 2500);
            }
            levelWon = false;
        }
    }
    return true;
}

bool WaterRingPuzzle::OnMouseDown(const TPoint& point)
{
    ModuleContainer::OnMouseDown(point);
    ApplyCarriedItemRule();
    // The base has seen the click by now; only the ring game ignores it, during the pause after a
    // wrong click or a solved level, and once the game is lost or won.
    if (gameOver || retryTimer.IsRunning() || levelWon || exit.IsWon()) return false;

    // One press clicks one ring, even where two click areas overlap.
    for (std::unique_ptr<WaterRing>& ring : rings) {
        if (!ring->HitTest(point)) continue;
        int next = -1;
        // The expected ring is the first unclicked one in the list. After rings 0 and 1 have been
        // clicked that is 2, so a press on ring 3 is wrong.
        for (const std::unique_ptr<WaterRing>& r : rings)
            if (!r->IsClicked()) {
                next = r->GetIndex();
                break;
            }
        if (ring->GetIndex() == next) {
            ring->OnClick();
            bool allClicked = true;
            for (const std::unique_ptr<WaterRing>& r : rings) allClicked = allClicked && r->IsClicked();
            if (allClicked) LevelSolved();
        } else {
            WrongClick();
        }
        break;
    }
    return false;
}

// Raises the level at once but leaves the building to OnTaskAnimate 1.5 s later. Until then
// levelWon holds off further clicks.
void WaterRingPuzzle::LevelSolved()
{
    fountain.reset(new TLuaParticleSystem(nullptr));
    fountain->Init("TLuaParticleEffects/fountain.lua");
    fountain->DoLuaString("gActive = true;", -1, 0);
    PlaySound(victorySound);
    level += 1;
    levelWon = true;
    nextLevelTimer.Start();
}

// With 3 chances, the first two mistakes start the 1.5 s pause before the replay; the third brings
// the count to 0 and opens the pop-up without starting the retry timer.
void WaterRingPuzzle::WrongClick()
{
    chancesLeft -= 1;
    UpdateChancesLabel(chancesLeft);
    PlaySound(incorrectSound);
    PlaySound(failureSound);
    if (chancesLeft > 0) {
        retryTimer.Start();
        return;
    }
    gameOver = true;
    gameOverPopup.Open();
}

bool WaterRingPuzzle::OnMouseUp(const TPoint& point)
{
    ModuleContainer::OnMouseUp(point);
    return false;
}

bool WaterRingPuzzle::OnMouseMove(const TPoint& point)
{
    ModuleContainer::OnMouseMove(point);
    return false;
}

void WaterRingPuzzle::OnGameMessage(str message)
{
    ModuleContainer::OnGameMessage(message);

    if (IsStartMessage(message)) {
        // The rings start when the intro bubble has gone, or at once when it
        // is not shown (seen already, or missing from the level file).
        introBubble = "initWaterRingDialog_" + TopModalName();
        if (!chatBubbles.Show(introBubble)) StartRings();
    }

    gameOverPopup.OnGameMessage(message);
    // A ring's handler never clears the list, so the loop is safe.
    for (std::unique_ptr<WaterRing>& ring : rings) ring->OnGameMessage(message);

    // Covers the case where the intro bubble was shown and has now closed. The test for an empty
    // name keeps a bare "_popOutEffect" from counting before the start message has set the
    // bubble's name.
    if (!ringsStarted && (message == "ZoomingWindowInactive" ||
                          (!introBubble.empty() && message == introBubble + "_popOutEffect")))
        StartRings();

    if (message == "help") {
        chatBubbles.Show(moduleName + "_help");
    } else if (message == "reset") {
        // The old rings must go before BuildLevel, which appends. Both timers are stopped as well,
        // since one still running would rebuild or advance the level in the middle of the new
        // game.
        ClearRings();
        level = 0;
        levelWon = false;
        gameOver = false;
        fountain.reset();
        retryTimer.Stop();
        nextLevelTimer.Stop();
        BuildLevel(0, true);
        chancesLeft = data.numChances;
        UpdateChancesLabel(chancesLeft);
        // Set by hand because StartFirstRing is called directly; otherwise an intro closing later
        // would start the first ring a second time.
        ringsStarted = true;
        StartFirstRing();
    } else if (message == "gameOverDialogNo") {
        exit.Leave(data.calledTargetModule);
    }
}

void WaterRingPuzzle::Draw()
{
    // Later calls paint over earlier ones: rings over the level's pictures, then the fountain and
    // the end dust, then the base's drawing, with the pop-up on top.
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    for (std::unique_ptr<WaterRing>& ring : rings) ring->Draw();
    if (fountain) fountain->Draw(TVec3(data.levelEndParticlesX, data.levelEndParticlesY, 0));
    exit.Draw(TVec3(400, 300, 0));
    ModuleContainer::Draw();
    gameOverPopup.Draw();
}

// The level is given from 1, although it is counted from 0 inside. A ring whose picture yields no
// click point is left out, and clicked rings no longer appear among the waiting ones.
std::string WaterRingPuzzle::DescribeState() const
{
    std::string rising = "-", waiting;
    for (const std::unique_ptr<WaterRing>& ring : rings) {
        TPoint at;
        if (!ring->GetClickImage().FindClickPoint(150, [](int, int) { return true; }, at)) continue;
        const std::string place = std::to_string(at.x) + "," + std::to_string(at.y);
        if (ring->IsShowing()) rising = place;
        if (ring->IsClickable() && !ring->IsClicked()) waiting += (waiting.empty() ? "" : ";") + std::string("ring@") + place;
    }
    return "level=" + std::to_string(level + 1) + "/" + std::to_string(data.NumLevels()) +
           " chances=" + std::to_string(chancesLeft) + " rising=" + rising +
           " rings=" + (waiting.empty() ? std::string("-") : waiting) + (gameOver ? " over=1" : "");
}
