/*
 * Runs a matching game in which tiles slide into a top row and the player clicks grid tiles with
 * the same picture. Init creates the board and StartLevel fills the grid and the list of tiles to
 * come. OnTaskAnimate then feeds the row on a clock, and OnMouseDown breaks matches and refills
 * the grid. Enough matches lead to the next level or to completion, while a full row left grey
 * locks input until a message restarts the level. The clocks arrivalClock, resetClock and endClock
 * use negative values for "not running", and inputLocked stops both clicks and level checks.
 */
#include "puzzles/hieroglyphtwo/HieroglyphicTwoPuzzle.h"

#include <algorithm>
#include <string>

#include "bwlib/xml.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/NumericFunctions.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeDialogMgr.h"

namespace {
const float kArrivalMs = 2000.0f;
const float kSkipTime = 120000.0f;
const float kFallSpeed = 0.6f;  // about 1667 ms a fall

void Play(const char* path)
{
    PlaySound(PuzzleSound(path));
}

// "t3:kind@x,y;..." for the tiles, by their sign; kind as kind() names it ("" for none).
template <class Kind>
std::string TileList(const std::vector<std::unique_ptr<HieroglyphicTile>>& tiles, Kind kind)
{
    std::string list;
    for (const std::unique_ptr<HieroglyphicTile>& tile : tiles) {
        const TVec2 p = tile->GetPosition();
        const std::string k = kind(*tile);
        list += (list.empty() ? "" : ";") + BwLookWord("t" + std::to_string(tile->picture)) + (k.empty() ? "" : ":" + k) +
                "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    // An empty list gives "-", so the field is never blank.
    return list.empty() ? "-" : list;
}

std::string RowKind(const HieroglyphicTile& tile)
{
    // Grey comes first because an expired tile can't be matched, locked or not.
    if (tile.expired) return "grey";
    if (tile.locked) return "locked";
    return tile.bonus ? "bonus" : "";
}
}  // namespace

HieroglyphicTwoPuzzle::HieroglyphicTwoPuzzle() : puzzleHud(true)
{
    hudEnabled = false;
    TXmlNode document;
    data.Load(LoadModuleData(document));
    for (const str& problem : data.problems) ReportPuzzleData("HieroglyphicTwoPuzzle", problem);
}

const HieroglyphicTwoLevel& HieroglyphicTwoPuzzle::Level() const
{
    // Past the last level (the puzzle is complete) the last one stands.
    static const HieroglyphicTwoLevel none;
    // The blank level is static because a reference to it is returned. The test also keeps size()
    // - 1 below from wrapping round when there are no levels.
    if (data.levels.empty()) return none;
    return data.levels[std::min<size_t>(levelIndex, data.levels.size() - 1)];
}

void HieroglyphicTwoPuzzle::SetLabel(const char* format, int done)
{
    puzzleHud.SetLabelText(str::format(format, done, Level().numTotalTiles));
}

void HieroglyphicTwoPuzzle::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
    puzzleHud.SetSkipFrame(0);
    completed = ModuleRegistry::GetInstance().IsCompleted(moduleName);
    // The board exists only for an unfinished puzzle with valid data, so other methods must test
    // it for null.
    if (!completed && data.valid) {
        board.reset(new HieroglyphicTileBoard(data.topAreaBgImagePath));
        StartLevel();
    }
    SetLabel(" %d/%d", matched);
}

void HieroglyphicTwoPuzzle::StartLevel()
{
    // The grid has to be built before the specs, which store grid indexes and search the grid for
    // twins.
    if (completed || !data.valid) {
        SetLabel(" %d/%d", matched);
        return;
    }
    // 1.
    arrivalClock = 0;
    nextSpec = 0;
    matched = 0;
    inputLocked = false;
    endChatReady = false;
    // A round reset leaves this at -1. Without setting it to 0 again, a full grey row could not
    // end another round.
    resetClock = 0;
    // 2.
    BuildGrid();
    // 3.
    const int frames = puzzleHud.GetHintTimerFrameCount();
    // Spreads about 2 s, the wait between tiles, over the timer's frames in whole milliseconds: 24
    // frames would give 83 each. The test avoids a division by zero.
    if (frames > 0) puzzleHud.SetAnimDelays(static_cast<float>(static_cast<int>(2000.0 / frames)), kSkipTime);
    // 4.-6.
    BuildSpecs();
    matched = 0;
    puzzleHud.SetHintTimerFrame(0);
    puzzleHud.PauseHintTimer();
    SetLabel(" %d/%d", matched);
}

void HieroglyphicTwoPuzzle::BuildGrid()
{
    const int rows = data.noOfRows, cols = data.noOfCols, n = rows * cols;
    gridTiles.clear();
    const std::vector<int> p = MakeShuffledRange(n, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The index in gridTiles is also the tile's cellIndex, and ReplaceTile turns it back
            // into row and column. With 6 columns, row 2 and column 3 give 15.
            const int i = r * cols + c;
            const int picture = p[static_cast<size_t>(i)];
            gridTiles.emplace_back(new HieroglyphicTile(
                i, picture, data.tilesFolder + str::format("%d", picture), data.lockingImagePath, false, false,
                TVec2(data.initialPosX + static_cast<float>(c * data.spaceBetweenHorzTiles),
                      data.initialPosY + static_cast<float>(r * data.spaceBetweenVertTiles))));
        }
    // Twins: L pictures appear twice.
    const std::vector<int> q = MakeShuffledRange(n, 0);
    // Each pass uses two fresh entries of the shuffle, so pairs don't overlap. With n = 5, k = 0
    // and 1 make pairs, and k = 2 stops because it would need entry 5.
    for (int k = 0; k < Level().numLockedTiles && 2 * k + 1 < n; ++k) {
        const HieroglyphicTile& source = *gridTiles[static_cast<size_t>(q[static_cast<size_t>(2 * k)])];
        std::unique_ptr<HieroglyphicTile>& target = gridTiles[static_cast<size_t>(q[static_cast<size_t>(2 * k + 1)])];
        // The old target's index and position are read before reset deletes it.
        target.reset(new HieroglyphicTile(target->cellIndex, source.picture, source.imagePath, source.lockImagePath,
                                          false, false, target->GetPosition()));
    }
}

void HieroglyphicTwoPuzzle::BuildSpecs()
{
    const HieroglyphicTwoLevel& level = Level();
    const int n = static_cast<int>(gridTiles.size());
    std::vector<HieroglyphicTileSpec> list;
    std::vector<bool> used(static_cast<size_t>(n), false);
    nextSpec = 0;

    // Locked entries: tiles whose picture has a twin, one per picture.
    std::vector<int> taken;
    // A locked tile needs two matching clicks, and each click takes the clicked tile off the grid,
    // hence the search for twins. Later levels reuse the played grid, so fewer twins than asked
    // for may be found and the list is then shorter.
    for (int i = 0; i < n && static_cast<int>(list.size()) < level.numLockedTiles; ++i) {
        const int picture = gridTiles[static_cast<size_t>(i)]->picture;
        // Without this, the second tile of a pair would add another entry for the same picture.
        if (std::find(taken.begin(), taken.end(), picture) != taken.end()) continue;
        bool twin = false;
        for (int j = 0; j < n; ++j) twin |= j != i && gridTiles[static_cast<size_t>(j)]->picture == picture;
        if (!twin) continue;
        taken.push_back(picture);
        list.push_back({i, true, false});
        used[static_cast<size_t>(i)] = true;
    }
    // Bonus entries.
    const std::vector<int> o = MakeShuffledRange(n, 0);
    for (int k = 0; k < level.numBonusScarabs && k < n; ++k) {
        list.push_back({o[static_cast<size_t>(k)], false, true});
        used[static_cast<size_t>(o[static_cast<size_t>(k)])] = true;
    }
    // Plain entries: one more than the level needs besides the others.
    const int plain = level.numTotalTiles - level.numLockedTiles - level.numBonusScarabs + 1;
    // With 20 tiles in all, 3 locked and 2 bonus, plain is 16. The walk reuses the bonus shuffle
    // from its start and skips used cells, so it may run out of cells before reaching that number.
    for (int k = 0, added = 0; k < n && added < plain; ++k) {
        const int cell = o[static_cast<size_t>(k)];
        if (used[static_cast<size_t>(cell)]) continue;
        list.push_back({cell, false, false});
        used[static_cast<size_t>(cell)] = true;
        ++added;
    }
    // In a random order.
    specs.clear();
    for (int k : MakeShuffledRange(static_cast<int>(list.size()), 0)) specs.push_back(list[static_cast<size_t>(k)]);
}

void HieroglyphicTwoPuzzle::AddNextTile()
{
    if (gridTiles.empty() || !board) return;
    if (nextSpec < specs.size()) {
        // A spec names a cell, not a picture: the row tile copies whatever that cell shows now,
        // which may have changed since the specs were built.
        const HieroglyphicTileSpec& spec = specs[nextSpec];
        board->AddTile(*gridTiles[static_cast<size_t>(spec.cellIndex)], spec.locked, spec.bonus);
    } else {
        // Once the specs run out, plain copies of random grid tiles keep the row filling until the
        // level is won or the row is full.
        const int cell = MakeShuffledRange(static_cast<int>(gridTiles.size()), 0)[0];
        board->AddTile(*gridTiles[static_cast<size_t>(cell)], false, false);
    }
    ++nextSpec;
}

bool HieroglyphicTwoPuzzle::OnTaskAnimate()
{
    // 1.
    ModuleContainer::OnTaskAnimate();
    // An open dialog stops every clock below, including tile expiry.
    if (DialogOpen()) return true;
    // 2.
    puzzleHud.Update(dt);
    if (levelCompleteEffect) levelCompleteEffect->Update(static_cast<int>(dt));
    // 3.-4.
    if (endChatReady) {
        // Clearing the flag shows the bubble once. As this test comes before the clock below, the
        // bubble appears one frame after endClock passes 2999.
        if (pendingLastDiag) chatBubbles.Show("last_diag");
        pendingLastDiag = false;
    }
    if (endClock >= 0) {
        endClock += static_cast<int>(dt);
        if (endClock > 2999) endChatReady = true;
    }
    // 5.-6.
    if (!completed) bugBar.Update(dt);
    for (std::unique_ptr<HieroglyphicTile>& tile : gridTiles) tile->Update(dt);
    // 7.
    if (board) {
        const bool arrived = board->Update(dt);
        // The -1 set after adding a tile lasts until this next update, and the count then starts
        // from 0. At 16 ms a frame the next tile comes 125 frames after the last.
        if (arrivalClock == -1) arrivalClock = 0;
        // The size already includes the tile that has just arrived, so the twelfth still makes its
        // sound.
        if (arrived && !inputLocked && board->rowTiles.size() < 13) Play("HiddenObject/Audio/Sfx/tile_stop.ogg");
    }
    // 8.
    if (board && arrivalClock > -1) {
        arrivalClock += static_cast<float>(dt);
        if (arrivalClock >= kArrivalMs) {
            // While the row is full the clock stays past its limit, so a freed slot is filled on
            // the next frame unless something sets the clock back.
            const size_t row = board->rowTiles.size();
            // Tiles join the row in the order they were added, so a grey last tile means the whole
            // row is grey. The size test comes first and keeps back() off an empty row.
            if (row >= static_cast<size_t>(HieroglyphicTileBoard::kSlots) && board->rowTiles.back()->expired &&
                resetClock >= 0) {
                resetClock += static_cast<int>(dt);
                if (resetClock > 19999) {
                    inputLocked = true;
                    Play("HiddenObject/Audio/Sfx/round_reset.ogg");
                    chatBubbles.Show("reset_chatBubble");
                    // Keeps the sound and the bubble from repeating every frame. StartLevel sets
                    // the clock going again.
                    resetClock = -1;
                    return true;
                }
            }
            if (row < static_cast<size_t>(HieroglyphicTileBoard::kSlots)) {
                AddNextTile();
                puzzleHud.PlayHintTimer();
                arrivalClock = -1;
            }
        }
    }
    // 9.
    if (inputLocked) return true;
    // 10.
    if (puzzleHud.GetHintTimerFrame() == puzzleHud.GetHintTimerFrameCount() - 1) {
        // Rewinding and pausing at the last frame gives one run of the timer for each tile added.
        puzzleHud.SetHintTimerFrame(0);
        puzzleHud.PauseHintTimer();
    }
    // 11. One click can count two matches: the level ends at its total or past it.
    if (board && matched >= Level().numTotalTiles) {
        ++levelIndex;
        if (levelIndex < data.levels.size()) {
            // The grid, the lit bugs and the bonus count carry over to the next level. Only the
            // row and the specs are renewed.
            board->DeleteRowTiles();
            BuildSpecs();
            matched = 0;
            SetLabel(" %d/%d", 0);
        } else {
            endClock = 0;
            Play("HiddenObject/Audio/Sfx/game_complete.ogg");
            // Also keeps this block from running again: matched stays at the total, and only the
            // return at step 9 stops levelIndex from growing every frame.
            inputLocked = true;
            resetClock = -1;  // no restart once the wall is done
            ModuleRegistry& registry = ModuleRegistry::GetInstance();
            registry.SetCompleted(moduleName);
            levelCompleteEffect.reset(new TLuaParticleSystem());
            levelCompleteEffect->Init("TLuaParticleEffects/LevelCompletePfx.lua");
            levelCompleteEffect->DoLuaString("gActive = true;");
            if (registry.IsCompleted(moduleName)) {
                completed = true;
                pendingLastDiag = true;
            }
        }
    }
    return true;
}

bool HieroglyphicTwoPuzzle::OnMouseDown(const TPoint& point)
{
    // 1.-3.
    ModuleContainer::OnMouseDown(point);
    ReturnPickedItem();
    if (DialogOpen()) return true;
    puzzleHud.OnMouseDown(point);
    if (inputLocked || !board) return true;
    // Between adding a tile and the next board update the clock is -1, and clicks on the wall are
    // ignored.
    if (!(arrivalClock > -1)) return false;

    // 4. A point on two tiles handles both.
    for (std::unique_ptr<HieroglyphicTile>& tile : gridTiles) {
        if (!tile->Hit(point)) continue;
        bool removed = false, removedBonus = false;
        // A grid tile with no usable partner in the row is left as it is.
        if (!board->OnTileClicked(tile->picture, removed, removedBonus)) continue;
        // The bugs follow the tile actually broken.
        if (removedBonus) {
            Play("HiddenObject/Audio/Sfx/bonus_tile_click.ogg");
            bugBar.LightNext();
        }
        // The fourth bonus tile empties the row and darkens the bugs. Row tiles swept away like
        // this don't add to matched; only the clicked one does.
        if (board->bonusCount > 3) {
            Play("HiddenObject/Audio/Sfx/bonus_achieved.ogg");
            bugBar.StartPowerUp();
            bugBar.Clear();
            board->ClearRow();
        }
        tile->PlayClick();
        // Has to come before ReplaceTile, which moves this tile's picture up to the start of its
        // fall.
        tile->StartBreak();
        // Only this tile and those above it in its column get new pictures. They have lower or
        // equal indexes, so tiles the loop has yet to visit keep theirs.
        ReplaceTile(tile->cellIndex);
        // The clicked grid tile breaks in both cases, but only a removed row tile counts as a
        // match.
        if (removed)
            ++matched;
        else
            arrivalClock = 0;  // an unlock: the next tile comes 2 s later
        SetLabel("%d/%d", matched);
    }
    return false;
}

void HieroglyphicTwoPuzzle::ReplaceTile(int i)
{
    const int cols = data.noOfCols;
    // With 6 columns, cell 15 is row 2, column 3. Falls still under way, in other columns too, are
    // then ended at once.
    const int row = i / cols, col = i % cols;
    // 1.
    for (std::unique_ptr<HieroglyphicTile>& tile : gridTiles) tile->Settle();
    // 2.-3.
    const HieroglyphicTile& lender = *gridTiles[static_cast<size_t>(MakeShuffledRange(static_cast<int>(gridTiles.size()), 0)[0])];
    // Copied out because the lender may be the broken tile or one above it, which the shift below
    // overwrites.
    const int newPicture = lender.picture;
    const str newPath = lender.imagePath;
    HieroglyphicTile& broken = *gridTiles[static_cast<size_t>(i)];
    // Read while the broken tile still has its own picture.
    const float h = broken.Height();
    // 4.-5. From the broken tile up, each tile takes the picture above it and
    // falls one tile height into place; the broken picture goes.
    for (int k = row; k >= 1; --k) {
        // Working upwards matters: each tile hands its picture down before receiving a new one.
        // For row 2 the steps are 1 to 2, 0 to 1, then a new picture at the top.
        HieroglyphicTile& below = *gridTiles[static_cast<size_t>(k * cols + col)];
        HieroglyphicTile& above = *gridTiles[static_cast<size_t>((k - 1) * cols + col)];
        const TVec2 home(data.initialPosX + static_cast<float>(col * data.spaceBetweenHorzTiles),
                         data.initialPosY + static_cast<float>(k * data.spaceBetweenVertTiles));
        // Only the picture data moves. The tile objects keep their cellIndex and break effects, so
        // indexes stay right. The tile above has no image until the next step or the code after
        // the loop supplies one.
        below.image = std::move(above.image);
        below.picture = above.picture;
        below.imagePath = above.imagePath;
        below.SetPosition(TVec2(home.x, home.y - h));
        below.MoveTo(home, kFallSpeed);
    }
    // If the broken tile is in row 0, the loop does nothing and this is the broken tile itself.
    HieroglyphicTile& top = *gridTiles[static_cast<size_t>(col)];
    const TVec2 topHome(data.initialPosX + static_cast<float>(col * data.spaceBetweenHorzTiles), data.initialPosY);
    top.image.reset(new VeImage(newPath, topHome.x, topHome.y - h, "tile", 1.0f, true, 0));
    top.picture = newPicture;
    top.imagePath = newPath;
    top.SetPosition(TVec2(topHome.x, topHome.y - h));
    top.MoveTo(topHome, kFallSpeed);
}

void HieroglyphicTwoPuzzle::ClearBoard()
{
    gridTiles.clear();
    specs.clear();
    if (board) {
        board->rowTiles.clear();
        // Called for its other work: it sets the bonus count to zero, in step with the bugs
        // cleared below, and sends tiles still sliding to the row's start.
        board->ClearRow();
    }
    bugBar.Clear();
}

void HieroglyphicTwoPuzzle::OnGameMessage(str message)
{
    ModuleContainer::OnGameMessage(message);
    if (IsStartMessage(message)) {
        chatBubbles.Show(moduleName + "_InitChatBubble");
        puzzleHud.PlayHintTimer();
        puzzleHud.PlaySkipAnim();
        if (ModuleRegistry::GetInstance().IsCompleted(moduleName)) {
            // Makes the label show the first level's total as both numbers.
            levelIndex = 0;
            puzzleHud.SetLabelText(str::format(" %d/%d", Level().numTotalTiles, Level().numTotalTiles));
            completed = true;
            pendingLastDiag = true;
        }
    }
    // Restarts the current level, since levelIndex is unchanged. The completed test matters
    // because StartLevel would return early after ClearBoard had already emptied the grid.
    if (message == "reset_chatBubble_popOutEffect" && !completed) {
        ClearBoard();
        StartLevel();
    }
    puzzleHud.OnGameMessage(message);
}

std::string HieroglyphicTwoPuzzle::DescribeState() const
{
    std::string shown = puzzleHud.GetProgressLabel().GetText().std();
    // The label may start with a space: " 3/20" becomes "3/20". If it holds nothing else,
    // find_first_not_of gives npos, the whole text is erased and "-" is reported.
    shown.erase(0, shown.find_first_not_of(' '));
    std::string told = "progress=" + (shown.empty() ? std::string("-") : BwLookWord(shown));
    if (!board) return told + " wall=-";
    told += " wall=" + TileList(gridTiles, [](const HieroglyphicTile& t) { return t.moving ? "falling" : ""; });
    told += " row=" + TileList(board->rowTiles, RowKind);
    told += " incoming=" + TileList(board->incomingTiles, RowKind);
    told += " bugs=" + std::to_string(bugBar.LitCount());
    return told;
}

bool HieroglyphicTwoPuzzle::OnMouseUp(const TPoint& point)
{
    // The base class gets the event even while a dialog is open, but the HUD doesn't.
    ModuleContainer::OnMouseUp(point);
    if (DialogOpen()) return true;
    puzzleHud.OnMouseUp(point);
    return false;
}

bool HieroglyphicTwoPuzzle::OnMouseMove(const TPoint& point)
{
    ModuleContainer::OnMouseMove(point);
    if (DialogOpen()) return true;
    puzzleHud.OnMouseMove(point);
    return false;
}

bool HieroglyphicTwoPuzzle::OnKeyDown(char key, unsigned flags)
{
    ModuleContainer::OnKeyDown(key, flags);
    return true;
}

void HieroglyphicTwoPuzzle::Draw()
{
    // A named local, so it lasts until everything below has been drawn.
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    for (std::unique_ptr<HieroglyphicTile>& tile : gridTiles) tile->Draw();
    // A second pass, so that tiles drawn later can't cover a neighbour's break effect.
    for (std::unique_ptr<HieroglyphicTile>& tile : gridTiles) tile->DrawBreak();
    // Once the puzzle is completed the row and the bug bar are no longer drawn, while the grid
    // stays.
    if (!completed && board) board->Draw();
    puzzleHud.Draw();
    if (!completed) bugBar.Draw();
    if (levelCompleteEffect) levelCompleteEffect->Draw(TVec3(400, 300, 0));
    ModuleContainer::Draw();
}
