/*
 * Runs four levels in which clicks on lamps must produce an exact pattern of lit and dark ones. A
 * level first lights its start lamps one after another, driven by "initLampLit" messages; clicks
 * on lamps count from then on. A solved level waits two seconds before NextLevel, a lever restarts
 * the current one, and after the last level a second timer leads to the next chapter. Scrolls
 * picked from the bar are shown large through zoomedItem, which the puzzle owns until it goes
 * back. initIndex, levelSolvedTimer and exitTimer are -1 while idle.
 */
#include "puzzles/hanginglamp/HangingLampPuzzle.h"

#include <algorithm>
#include <cstdio>

#include "bwlib/xml.h"
#include "modules/InventoryBar.h"
#include "modules/LunInventoryItem.h"
#include "modules/ModuleRegistry.h"
#include "puzzles/hanginglamp/HangingLamp.h"
#include "puzzles/hanginglamp/LampLight.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeAssetMgr.h"

HangingLampPuzzle::HangingLampPuzzle() : scrollBlinker("scrollBlinker")
{
    TXmlNode document;
    data.Load(LoadModuleData(document));
    for (const str& problem : data.problems) ReportPuzzleData("HangingLampPuzzle", problem);
    // The animation's id is the message OnGameMessage waits for to restart the level, so the two
    // strings must stay equal.
    leverAnim.Load(data.leverAnimPath, "liverHandAnim", data.leverPosX, data.leverPosY, false, false, 1.0f, 0);
    leverAnim.Rewind();
    leverPullSound = PuzzleSound(data.leverPullSoundPath);
    levelEndSound = PuzzleSound(data.levelEndSoundPath);
}

HangingLampPuzzle::~HangingLampPuzzle()
{
    PutZoomedItemBack();
}

bool HangingLampPuzzle::IsScroll(const str& name)
{
    return name == "Scroll1" || name == "Scroll2" || name == "Scroll3" || name == "Scroll4";
}

void HangingLampPuzzle::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
    smoke.Init("TLuaParticleEffects/hangingLampSmoke.lua");
    smoke.DoLuaString("gActive = false;");
    BuildGrid();
    BuildLights();
    AddHudButton("help", TVec2(0, 530), "help", 1);
    // The lamps must exist by now: with an empty grid LightStartList would find nothing to light
    // and the first level would begin dark.
    NextLevel();
}

void HangingLampPuzzle::BuildGrid()
{
    // Lamps are stored row by row, so a lamp's place in the vector equals its index: with 4
    // columns, row 1, column 2 is 1 * 4 + 2 = 6. The start lists rely on the place, IsSolved on
    // the index.
    for (int r = 0; r < data.numRows; ++r)
        for (int c = 0; c < data.numCols; ++c)
            lamps.emplace_back(new HangingLamp(r * data.numCols + c, data.lampStandImgPath, data.lampHolderImgPath,
                                               data.collisionBoxImgPath, data.litSoundPath, data.extinguishSoundPath,
                                               data.initGridPosX + c * data.spacingBetweenHorzGrids,
                                               data.initGridPosY + r * data.spacingBetweenVertGrids, data.animLit,
                                               data.animFire, data.animReflection, data.animExtinguish));
}

void HangingLampPuzzle::BuildLights()
{
    for (size_t i = 0; i < data.lights.size(); ++i)
        lights.emplace_back(new LampLight(static_cast<int>(i), data.lights[i].path, data.lights[i].posX,
                                          data.lights[i].posY));
}

void HangingLampPuzzle::NextLevel()
{
    if (level < HangingLampData::kLevels - 1) {
        ++level;
        StartLevel(level);
        return;
    }
    finished = true;
    PlaySound(levelEndSound);
    // The whole inventory is used up, a scroll being read with the rest.
    delete zoomedItem;
    zoomedItem = nullptr;
    InventoryBar::GetInstance()->RemoveAllItems();
    navigation.Clear();
    // Zero starts the exit wait in OnTaskAnimate. The exits stay cleared meanwhile and come back
    // there if the next chapter cannot be opened.
    exitTimer = 0.0f;
}

void HangingLampPuzzle::StartLevel(int n)
{
    startList = data.startLists[n];
    requiredList = data.requiredLists[n];
    startCount = static_cast<int>(startList.size());
    LightStartList();
}

void HangingLampPuzzle::LightStartList()
{
    // initIndex is a place in startList, not a lamp number. For {4, 7, 9} lamp 4 starts here, two
    // messages bring 7 and 9, and a third sets -1, which opens the lamps to clicks. An empty list
    // does that at once.
    initIndex = 0;
    if (!startList.empty() && !lamps.empty())
        lamps[startList[0]]->InitLight();
    else
        initIndex = -1;
}

bool HangingLampPuzzle::IsSolved() const
{
    // The match is exact: with 1 and 3 required, an extra lit lamp 5 fails as much as a dark 3. An
    // empty pattern asks for a dark wall.
    for (const std::unique_ptr<HangingLamp>& lamp : lamps) {
        const bool required =
            std::find(requiredList.begin(), requiredList.end(), lamp->GetIndex()) != requiredList.end();
        if (lamp->IsLit() != required) return false;
    }
    return true;
}

void HangingLampPuzzle::AllOff()
{
    for (std::unique_ptr<HangingLamp>& lamp : lamps) lamp->Off();
}

void HangingLampPuzzle::ToggleCross(int i)
{
    ToggleLampCross(lamps, data.numRows, data.numCols, i);
}

void HangingLampPuzzle::ReturnHeldItems()
{
    PutZoomedItemBack();
}

void HangingLampPuzzle::WherePlayResumes(str& name, int& chapter) const
{
    // The base answer stands unless the puzzle is finished and the next chapter's map can be
    // opened; in chapter 2 that is "MapScreenChapter3".
    ModuleContainer::WherePlayResumes(name, chapter);
    if (!finished) return;
    const int next = chapter + 1;
    const str map = str::format("MapScreenChapter%d", next);
    if (!ModuleRegistry::GetInstance().CanOpen(map, next)) return;
    name = map;
    chapter = next;
}

void HangingLampPuzzle::PutZoomedItemBack()
{
    if (!zoomedItem) return;
    ReturnToBar(zoomedItem);
    zoomedItem = nullptr;
}

bool HangingLampPuzzle::OnMouseDown(const TPoint& point)
{
    ModuleContainer::OnMouseDown(point);
    // An item picked now goes back at once unless it is a scroll to look at;
    // during the lever's swing and after the last level nothing is taken.
    if (pickedItem) {
        if (leverAnim.IsPlaying() || finished || zoomedItem || !IsScroll(pickedItem->GetName())) {
            ReturnPickedItem();
        } else {
            // Ownership moves with the pointer: pickedItem is cleared so that the item has one
            // holder. The exits stay off until the scroll is back in the bar.
            zoomedItem = pickedItem;
            pickedItem = nullptr;
            zoomedItem->MoveTo(400, 300);
            navigation.Clear();
            scrollBlinker.Start(3);
        }
    }
    if (leverAnim.IsPlaying() || finished) return true;

    if (zoomedItem && zoomedItem->HitTest(point.x, point.y, 150) && !zoomIn.IsActive() && !scrollBlinker.IsActive())
        zoomOut.Start(false);
    if (zoomedItem || zoomIn.IsActive()) return false;

    if (leverAnim.HitTest(point.x, point.y) && !sceneButtons.IsActive("MazeScreen1") && !IsSolved()) {
        PlaySound(leverPullSound);
        leverAnim.Play();
    }
    // Lamps take no clicks while the start list is lighting or a solved level is waiting, so a
    // click cannot undo the pattern before the next level.
    if (initIndex != -1 || levelSolvedTimer >= 0) return false;

    for (std::unique_ptr<HangingLamp>& lamp : lamps) {
        if (!lamp->HitTest(point)) continue;
        ToggleCross(lamp->GetIndex());
        if (IsSolved()) {
            lights[level]->Start();
            levelSolvedTimer = 0;
            smoke.DoLuaString("gActive = true;");
        }
        // One click toggles one cross, even where the hit areas of two lamps overlap.
        break;
    }
    return false;
}

bool HangingLampPuzzle::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    for (std::unique_ptr<HangingLamp>& lamp : lamps) lamp->Update(dt);
    for (std::unique_ptr<LampLight>& light : lights) light->Update(dt);
    leverAnim.Update(dt);
    smoke.Update(static_cast<int>(dt));

    if (levelSolvedTimer >= 0) {
        levelSolvedTimer += static_cast<int>(dt);
        // With 16 ms steps, 125 of them give exactly 2000, which is not yet over; the 126th gives
        // 2016 and passes. All lamps are put out first, so that the next start list begins on a
        // dark wall.
        if (levelSolvedTimer > 2000) {
            AllOff();
            levelSolvedTimer = -1;
            NextLevel();
        }
    }
    if (zoomedItem) {
        scrollBlinker.Update(zoomedItem, dt, 8, 4);
        zoomIn.Update(zoomedItem, 1.0f, 1.0f, VeTween::kScale, "scrollZoomIn", 2 * dt);
        zoomOut.Update(zoomedItem, 1.0f, 0.0f, VeTween::kScale, "scrollZoomOut", 2 * dt);
    }
    // The way on to the next chapter waits while the pause dialog is open.
    if (exitTimer > -1.0f && !DialogOpen()) {
        exitTimer += static_cast<float>(dt);
        if (exitTimer >= 1500.0f) {
            // Stopped before the attempt, so the save and the chapter change are tried once and
            // not again in every following frame.
            exitTimer = -1.0f;
            // On to the map of the chapter after this one. After the last
            // chapter there is none: the exits come back and the player stays.
            const int next = VeAssetMgr::GetInstance()->GetChapter() + 1;
            SaveAndCommit();
            if (!ModuleRegistry::GetInstance().GoToChapter(str::format("MapScreenChapter%d", next), next, fader)) {
                std::fprintf(stderr, "dunehold: %s: there is no chapter %d to go on to\n", moduleName.c_str(), next);
                navigation.Restore();
            }
        }
    }
    return true;
}

void HangingLampPuzzle::OnGameMessage(str message)
{
    if (IsStartMessage(message) && chatBubbles.Contains("intro_" + moduleName)) chatBubbles.Show("intro_" + moduleName);
    for (std::unique_ptr<LampLight>& light : lights) light->OnGameMessage(message);
    for (std::unique_ptr<HangingLamp>& lamp : lamps) lamp->OnGameMessage(message);
    if (message == "initLampLit") {
        if (initIndex >= 0 && initIndex < startCount - 1) {
            ++initIndex;
            lamps[startList[initIndex]]->InitLight();
        } else {
            initIndex = -1;
        }
    }
    if (message == "help") chatBubbles.Show(moduleName + "_help");
    if (message == "liverHandAnim" && !IsSolved()) {
        AllOff();
        leverAnim.Rewind();
        LightStartList();
    }
    // Every save puts it back too (ReturnHeldItems).
    if (zoomedItem && message == "scrollZoomOut") {
        if (!finished) navigation.Restore();
        PutZoomedItemBack();
    } else if (zoomedItem) {
        // The scroll's steps are chained by messages: "scrollBlinker" centres it and starts the
        // zoom in, a later click starts the zoom out, and "scrollZoomOut" sends it back to the
        // bar.
        if (message == "scrollBlinker") {
            zoomedItem->MoveTo(400, 300);
            zoomIn.Start(false);
        }
        scrollBlinker.OnGameMessage(message);
    }
    ModuleContainer::OnGameMessage(message);
}

std::string HangingLampPuzzle::DescribeState() const
{
    auto spot = [](const std::string& name, TVec2 at) {
        return name + "@" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    };
    std::string shown;
    for (const std::unique_ptr<HangingLamp>& lamp : lamps)
        shown += (shown.empty() ? "" : ";") + spot(lamp->IsLit() ? "lit" : "out", lamp->GetPosition());
    std::string bowls;
    for (size_t i = 0; i < lights.size(); ++i)
        bowls += (bowls.empty() ? "" : ";") +
                 spot(lights[i]->GetAlpha() > 0.5f ? "lit" : "dark", TVec2(data.lights[i].posX, data.lights[i].posY));
    // A list without entries is written as "-", so its key still has a value.
    std::string told = "lamps=" + (shown.empty() ? std::string("-") : shown);
    // The level's start lamps catch fire one by one; lamp clicks wait for the last.
    told += std::string(" lighting=") + (initIndex != -1 ? "1" : "0");
    told += " bowls=" + (bowls.empty() ? std::string("-") : bowls);
    told += " lever=" + spot(leverAnim.IsPlaying() ? "swinging" : "still", leverAnim.GetPosition());
    // A scroll is read once it stands still at full size.
    const bool still = zoomedItem && !scrollBlinker.IsActive() && !zoomIn.IsActive() && !zoomOut.IsActive();
    told += " scroll=" + (still ? spot(BwLookWord(zoomedItem->GetName().std()), zoomedItem->GetPosition())
                                : std::string(zoomedItem ? "moving" : "-"));
    return told;
}

bool HangingLampPuzzle::OnMessage(TMessage* message)
{
    ModuleContainer::OnMessage(message);
    return false;
}

void HangingLampPuzzle::Draw()
{
    // pass lives to the end of the method, so the base class's drawing falls inside it too. The
    // order is back to front: an open scroll covers lamps and lever, and the smoke goes over the
    // scroll.
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    for (std::unique_ptr<HangingLamp>& lamp : lamps) lamp->Draw();
    for (std::unique_ptr<LampLight>& light : lights) light->Draw();
    leverAnim.Draw();
    if (zoomedItem) zoomedItem->Draw();
    smoke.Draw(TVec3(400, 300, 0));
    ModuleContainer::Draw();
}
