/*
 * Runs a lights-out game: a press flips a torch and its neighbours, and the wall is won when none
 * burns. The constructor loads the data, and Init builds the lamps before it starts a game or
 * shows a scroll still waiting from an earlier one. The start torches light in a chain, each lit
 * lamp's message making OnGameMessage light the next. After the win the scroll takes over, and
 * once its Update reports true OnTaskAnimate marks the module completed and leaves after a short
 * wait.
 */
#include "puzzles/walllamp/WallLampPuzzle.h"

#include "bwlib/xml.h"
#include "core/SaveGameData.h"
#include "modules/ModuleRegistry.h"
#include "puzzles/walllamp/WallLamp.h"
#include "toolkit/NumericFunctions.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeImage.h"

WallLampPuzzle::WallLampPuzzle()
{
    TXmlNode document;
    data.Load(LoadModuleData(document));
    for (const str& problem : data.problems) ReportPuzzleData("WallLampPuzzle", problem);
    levelEndSound = PuzzleSound("HiddenObject/Audio/Sfx/levelend.ogg");
}

WallLampPuzzle::~WallLampPuzzle() {}

// Lamps are stored row by row, so a lamp's index is also its place in the vector, which
// ToggleCross and the start lists rely on. With 4 columns, row 1 and column 2 give index 6.
void WallLampPuzzle::BuildGrid()
{
    for (int r = 0; r < data.numRows; ++r)
        for (int c = 0; c < data.numCols; ++c)
            lamps.emplace_back(new WallLamp(r * data.numCols + c, data.lampHolderImgPath, data.collisionBoxImgPath,
                                            data.litSoundPath, data.extinguishSoundPath,
                                            data.initGridPosX + c * data.spacingBetweenHorzGrids,
                                            data.initGridPosY + r * data.spacingBetweenVertGrids, data.animLit,
                                            data.animFire, data.animReflection, data.animExtinguish));
}

void WallLampPuzzle::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
    BuildGrid();
    // A completed wall gets its lamps but no game, and flagsRead stays unset.
    if (ModuleRegistry::GetInstance().IsCompleted(moduleName)) return;
    SaveGameData::GetInstance().LoadScrollGameOver(&isScrollClicked, &isGameOver, moduleName);
    flagsRead = true;
    if (!isGameOver)
        StartPuzzle();
    else if (!isScrollClicked)
        ShowScroll();
}

void WallLampPuzzle::ReturnHeldItems()
{
    // A scroll in flight reaches the bar at once; the wall keeps whether its
    // scroll still waits to be taken.
    if (scroll.PutInBarIfFlying()) {
        isScrollClicked = true;
        ModuleRegistry::GetInstance().SetCompleted(moduleName);
    }
    // Written only after Init has read the flags; otherwise a save from a completed wall would
    // replace the stored values with ones never loaded.
    if (flagsRead) SaveGameData::GetInstance().SaveScrollGameOver(&isScrollClicked, &isGameOver, moduleName);
}

void WallLampPuzzle::ShowScroll()
{
    scroll.Show(data.scrollName, data.scrollImagePath, data.scrollText, data.scrollInInventoryImgPath);
}

void WallLampPuzzle::StartPuzzle()
{
    if (data.startLists.empty() || lamps.empty()) return;  // a wall that cannot be played stays dark
    // An order of 2, 0, 1 would put the third list in front. Just the front list is played, and
    // Reset lights that same one again.
    const std::vector<int> order = MakeShuffledRange(static_cast<int>(data.startLists.size()), 0);
    std::vector<std::vector<int>> shuffled;
    for (int k : order) shuffled.push_back(data.startLists[k]);
    data.startLists = shuffled;
    smoke.Init("TLuaParticleEffects/hangingLampSmoke.lua");
    // Held off until OnMouseDown finds the wall dark.
    smoke.DoLuaString("gActive = false;");
    startList = data.startLists[0];
    startCount = static_cast<int>(startList.size());
    initIndex = 0;
    // Lights the first torch alone; the others follow through "initLampLit" messages.
    lamps[startList[0]]->InitLight();
    AddHudButton("reset", TVec2(700, 530), "reset", 1);
    AddHudButton("help", TVec2(0, 530), "help", 1);
}

void WallLampPuzzle::Reset()
{
    // "reset" reaches every module; with no start list there is nothing to light.
    if (startList.empty()) return;
    // All lamps go out before the chain restarts, so torches lit by the player's presses do not
    // mix with the start pattern.
    for (std::unique_ptr<WallLamp>& lamp : lamps) lamp->Off();
    initIndex = 0;
    lamps[startList[0]]->InitLight();
}

void WallLampPuzzle::ToggleCross(int i)
{
    // In a 3 x 3 grid, corner 0 flips 0, 1 and 3, while the middle lamp 4 flips 4, 3, 5, 7 and 1.
    ToggleLampCross(lamps, data.numRows, data.numCols, i);
}

// True for a wall without lamps as well; the one caller asks after a press has hit a lamp, so that
// case does not count as a win.
bool WallLampPuzzle::AllOut() const
{
    for (const std::unique_ptr<WallLamp>& lamp : lamps)
        if (lamp->IsLit()) return false;
    return true;
}

bool WallLampPuzzle::OnMouseDown(const TPoint& point)
{
    ModuleContainer::OnMouseDown(point);
    ApplyCarriedItemRule();
    if (AcceptsClicks() && !DialogOpen()) {
        for (std::unique_ptr<WallLamp>& lamp : lamps) {
            if (!lamp->HitTest(point)) continue;
            ToggleCross(lamp->GetIndex());
            // Asked right after a press and not in the animation step, because the wall is also
            // dark before its start torches are lit.
            if (AllOut()) {
                smoke.DoLuaString("gActive = true;");
                isGameOver = true;
                PlaySound(levelEndSound);
                ShowScroll();
            }
            // One press flips one cross, even where click areas overlap.
            break;
        }
    }
    // Outside the test above, so the scroll still gets presses when the lamps take none.
    scroll.OnMouseDown(point);
    return false;
}

bool WallLampPuzzle::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    for (std::unique_ptr<WallLamp>& lamp : lamps) lamp->Update(dt);
    if (scroll.Update(dt)) {
        ModuleRegistry::GetInstance().SetCompleted(moduleName);
        exitTimer = 0.0f;
        isScrollClicked = true;
    }
    // The timer rests at -1 and runs in milliseconds from 0. The step that starts it already adds
    // its dt: at 40 ms a step the exit comes on the 38th, at 1520.
    if (exitTimer > -1.0f) {
        exitTimer += static_cast<float>(dt);
        if (exitTimer >= 1500.0f) {
            navigation.GoToModule(data.targetReachedNavModuleName, fader);
            exitTimer = -1.0f;
        }
    }
    smoke.Update(static_cast<int>(dt));
    return true;
}

void WallLampPuzzle::OnGameMessage(str message)
{
    for (std::unique_ptr<WallLamp>& lamp : lamps) lamp->OnGameMessage(message);
    scroll.OnGameMessage(message);
    if (IsStartMessage(message)) chatBubbles.Show("initLampsDialog_" + moduleName);
    if (message == "reset") Reset();
    if (message == "help") {
        chatBubbles.Show(moduleName + "_help");
    } else if (message == "initLampLit") {
        // With three start torches the first two messages move initIndex to 1 and 2, and the third
        // sets it to -1, which marks the chain as finished.
        if (initIndex >= 0 && initIndex < startCount - 1) {
            ++initIndex;
            lamps[startList[initIndex]]->InitLight();
        } else {
            initIndex = -1;
        }
    }
    ModuleContainer::OnGameMessage(message);
}

// Gives for example "torches=lit@100,200;out@180,200 lighting=0 scroll=-". The scroll has a
// position only while it is ready, has a picture and is not flying to the bar.
std::string WallLampPuzzle::DescribeState() const
{
    auto spot = [](const std::string& name, TVec2 at) {
        return name + "@" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    };
    std::string torches;
    for (const std::unique_ptr<WallLamp>& lamp : lamps)
        torches += (torches.empty() ? "" : ";") + spot(lamp->IsLit() ? "lit" : "out", lamp->GetPosition());
    std::string told = "torches=" + (torches.empty() ? std::string("-") : torches);
    // The start torches catch fire one by one; clicks wait for the last.
    told += std::string(" lighting=") + (initIndex != -1 && !isGameOver ? "1" : "0");
    const CollectedItemEffect* reward = scroll.GetEffect();
    told += " scroll=" + (reward && reward->IsReady() && !reward->IsFlying() && reward->GetImage()
                              ? spot(BwLookWord(reward->GetName().std()), reward->GetImage()->GetPosition())
                              : std::string("-"));
    return told;
}

bool WallLampPuzzle::OnMessage(TMessage* message)
{
    ModuleContainer::OnMessage(message);
    return false;
}

void WallLampPuzzle::Draw()
{
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    // Painted back to front: the scroll covers the lamps, and the smoke rises over both.
    for (std::unique_ptr<WallLamp>& lamp : lamps) lamp->Draw();
    scroll.Draw();
    smoke.Draw(TVec3(300, 300, 0));
    ModuleContainer::Draw();
}
