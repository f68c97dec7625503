/*
 * Runs the pyramid puzzle from level data to the completed module. StartLevel builds the cells and
 * holder, then deals targets, palms and tiles into them. A press moves a tile between cell and
 * cursor, and each placement is tested by IsSolved, which leads to NextLevel or to the locked end
 * state. The cursor is shared with the rest of the game, so a carried tile must go back to the
 * holder before the holder or the cells are replaced.
 */
#include "puzzles/pyramid/PyramidPuzzle.h"

#include <cstdlib>
#include <string>

#include "bwlib/text.h"
#include "bwlib/xml.h"
#include "core/GameScript.h"
#include "modules/LunInventoryItem.h"
#include "modules/ModuleRegistry.h"
#include "puzzles/pyramid/PyramidGridCell.h"
#include "puzzles/pyramid/PyramidTileHolder.h"
#include "toolkit/NumericFunctions.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

namespace {
const char* const kFont = "HiddenObject/UI/Font/Requiem.mvec";
const float kSkipTime = 120000.0f;

// The cursor can also carry inventory items, so whatever is not a LunInventoryItem counts as a
// tile of this puzzle.
bool CarriesTile()
{
    VeImage* carried = VeCursorMgr::GetInstance()->GetObject();
    return carried && !dynamic_cast<LunInventoryItem*>(carried);
}

std::string Numbers(const std::vector<int>& values)
{
    std::string list;
    for (int v : values) list += (list.empty() ? "" : ";") + std::to_string(v);
    return list.empty() ? "-" : list;
}

std::string At(TVec2 p)
{
    return "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}
}  // namespace

PyramidPuzzle::PyramidPuzzle() : puzzleHud(true)
{
    hudEnabled = false;
    TXmlNode document;
    data.Load(LoadModuleData(document));
    for (const str& problem : data.problems) ReportPuzzleData("PyramidPuzzle", problem);
}

// The body runs before the members are destroyed, so the holder still exists to take the tile
// back.
PyramidPuzzle::~PyramidPuzzle()
{
    // A tile still on the cursor belongs to this puzzle.
    PutCarriedTileBack();
    if (labelText) labelText->Destroy();
}

void PyramidPuzzle::PutCarriedTileBack()
{
    // The holder is null until BuildGrid has run, and stays so when the data has no levels.
    if (holder && CarriesTile()) holder->TakeBackCarried();
}

// Sets the first level's geometry before StartLevel, which reads rows, cols, gridX and gridY.
// NextLevel later shifts these members, so data keeps the untouched starting values.
void PyramidPuzzle::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
    rowLabelX = 510;
    colLabelY = 390;
    level = 0;
    rows = data.numRows;
    cols = data.numCols;
    gridX = static_cast<int>(data.initGridPosX);
    gridY = static_cast<int>(data.initGridPosY);
    StartLevel();
    roundCompleteSound = PuzzleSound("HiddenObject/Audio/Sfx/round_complete.ogg");
    gameCompleteSound = PuzzleSound("HiddenObject/Audio/Sfx/game_complete.ogg");
    puzzleHud.SetSkipFrame(0);
    puzzleHud.PlaySkipAnim();
}

void PyramidPuzzle::StartLevel()
{
    // Must come first: the carried tile goes to the old holder, which BuildGrid replaces further
    // down.
    PutCarriedTileBack();
    // The cells delete their occupants here, which leaves the pointers in palms dangling until the
    // next line drops them.
    cells.clear();
    palms.clear();
    puzzleHud.StopHintTimer();
    if (labelText) labelText->Destroy();
    const TColor colour = moduleName == "PyramidPuzzleUsage2" ? TColor(1.0f, 0.675f, 1.0f, 1.0f)
                                                               : TColor(0.39f, 0.196f, 0.078f, 1.0f);
    labelText = TTextGraphic::Create("", 50, 50, 0, kFont, 25, colour);
    // With no level there are no cells, no holder and no labels, so Draw and DescribeState have to
    // cope with all three missing.
    if (level >= data.NumLevels()) {
        locked = true;  // a level file without levels: nothing to play
        return;
    }
    const int frames = puzzleHud.GetHintTimerFrameCount();
    // The level time is spread over the timer's frames: 120000 over 40 frames gives 3000 per
    // frame. Without frames, -1 is passed instead of dividing by zero.
    puzzleHud.SetAnimDelays(frames > 0 ? data.levelTime[level] / frames : -1.0f, kSkipTime);
    BuildGrid();
    BuildLevel();
    locked = false;
}

// Cells are stored row by row, so a cell's position in the vector equals its index. In a 3 x 3
// grid, row 1 and column 2 give index 5. BuildLevel relies on this when it matches cells with the
// layout's pattern.
void PyramidPuzzle::BuildGrid()
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            cells.emplace_back(new PyramidGridCell(data.baseImagePath, r * cols + c,
                                                   static_cast<float>(gridX + c * data.spacingBetweenHorzGrids),
                                                   static_cast<float>(gridY + r * data.spacingBetweenVertGrids)));
    holder.reset(new PyramidTileHolder(data.invHolderImagePath));
}

// Deals the level onto the cells that BuildGrid made; both must use the same rows and cols, or
// pattern and cells no longer line up.
void PyramidPuzzle::BuildLevel()
{
    const PyramidLayout layout =
        PyramidPuzzleData::MakeLayout(rows, cols, data.numOfPyramids[level], [] { return std::rand(); });
    rowTargets = layout.rowTargets;
    colTargets = layout.colTargets;
    pyramidCount = layout.pyramidCount;
    std::vector<int> free;
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->hasPyramid = layout.pattern[i];
        if (!layout.pattern[i]) free.push_back(static_cast<int>(i));
    }

    ShuffleByPermutation(free);
    // Palms go only on cells outside the dealt pattern, so that solution stays open. Load keeps N
    // within the grid width and a column takes at most N - 1 pyramids, so every column has a free
    // cell and there is room for one palm per row.
    for (int k = 0; k < rows && k < static_cast<int>(free.size()); ++k) {
        VeImage* palm = new VeImage(data.palmTreeImagePath, 0, 0, "palm", 1.0f, true, 0);
        // The cell takes ownership of the palm; the palms vector must never delete it.
        cells[free[k]]->PlaceOccupant(palm, true);
        palms.push_back(palm);
    }

    // The tile count equals the sum of the row targets, so winning takes every tile.
    holder->Refill(data.invImgPath[level], pyramidCount);
    rowLabels.clear();
    colLabels.clear();
    for (int t : rowTargets) rowLabels.push_back(str::format("%d", t));
    for (int t : colTargets) colLabels.push_back(str::format("%d", t));
}

// Compares the player's tiles with the targets; palms occupy cells but are not counted. It also
// restarts the dust effect, so it should be called once per placement and not as a plain query.
bool PyramidPuzzle::IsSolved()
{
    std::vector<bool> placed(cells.size(), false);
    for (const std::unique_ptr<PyramidGridCell>& cell : cells)
        placed[static_cast<size_t>(cell->GetIndex())] = cell->IsOccupied() && !cell->IsFixed();
    gemDust.reset(new TLuaParticleSystem());
    gemDust->Init("TLuaParticleEffects/gemDust.lua");
    gemDust->DoLuaString("gActive = true;");
    return PyramidPuzzleData::CountsMet(placed, rows, cols, rowTargets, colTargets);
}

// Enlarges the grid around its centre. With a spacing of 60 the origin moves 30 left and up, the
// new column ends 30 further right, and the row numbers move 30 right to keep their distance. All
// of this must be done before StartLevel, which builds from these members.
void PyramidPuzzle::NextLevel()
{
    ++level;
    puzzleHud.SetHintTimerFrame(0);
    palms.clear();
    colLabels.clear();
    gridX -= data.spacingBetweenHorzGrids / 2;
    gridY -= data.spacingBetweenVertGrids / 2;
    rowLabelX += data.spacingBetweenHorzGrids / 2;
    colLabelY += data.spacingBetweenVertGrids / 2;
    ++rows;
    ++cols;
    colTargets.clear();
    rowTargets.clear();
    rowLabels.clear();
    StartLevel();
}

bool PyramidPuzzle::OnMouseDown(const TPoint& point)
{
    ModuleContainer::OnMouseDown(point);
    // The bar is hidden here but still reads presses: whatever it gave goes back.
    ReturnPickedItem();
    // The press is swallowed during a dialog and after the last level, so the finished board can't
    // be changed.
    if (DialogOpen() || locked) return true;
    puzzleHud.OnMouseDown(point);

    PyramidGridCell* hit = nullptr;
    for (std::unique_ptr<PyramidGridCell>& cell : cells)
        if (cell->HitTest(point)) {
            hit = cell.get();
            break;
        }
    if (!hit) {
        if (holder) holder->OnMouseDown(point);
        return true;
    }

    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    VeImage* tile = hit->TakeOccupant();
    if (tile && cursor->HasObject()) {
        // The hand is already full: the tile stays where it is and the cell must still count as
        // occupied.
        hit->MarkOccupied();
    } else if (tile) {
        cursor->SetObject(tile);
        hit->ClearOccupant();
        holder->PlayClickSound();
    } else if (CarriesTile() && !hit->IsFixed() && !hit->IsOccupied()) {
        hit->PlaceOccupant(cursor->GetObject(), false);
        cursor->ClearObject();
        holder->PlayPlaceSound();
        // Copied now because NextLevel destroys the cell.
        lastPlacedPos = hit->GetPosition();
        if (IsSolved()) {
            if (level + 1 < data.NumLevels()) {
                levelEndParticles.reset(new TLuaParticleSystem());
                levelEndParticles->Init(data.levelEndPfx);
                levelEndParticles->DoLuaString("gActive = true;");
                PlaySound(roundCompleteSound);
                // Frees all cells: hit is dangling from here on.
                NextLevel();
            } else {
                locked = true;
                ModuleRegistry::GetInstance().SetCompleted(moduleName);
                PlaySound(gameCompleteSound);
                // The closing dialogue is left to OnTaskAnimate, which shows it on the next step
                // without an open dialog.
                pendingLastDiag = true;
            }
        }
    }
    return true;
}

bool PyramidPuzzle::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    // Timers, particles and the pending closing dialogue wait while a dialog is open.
    if (DialogOpen()) return true;
    puzzleHud.Update(dt);
    if (levelEndParticles) levelEndParticles->Update(static_cast<int>(dt));
    if (gemDust) gemDust->Update(static_cast<int>(dt));
    if (pendingLastDiag) {
        chatBubbles.Show(moduleName == "PyramidPuzzleUsage2" ? "PyramidPuzzleUsage2_last_diag" : "last_diag");
        pendingLastDiag = false;
    }
    return true;
}

void PyramidPuzzle::ReturnHeldItems()
{
    PutCarriedTileBack();
}

void PyramidPuzzle::OnGameMessage(str message)
{
    puzzleHud.OnGameMessage(message);
    // For the bonus use this is "PyramidPuzzleUsage2_last_diag_popOutEffect". Progress is saved
    // before the script leaves the puzzle.
    if (message == moduleName + "_last_diag" + "_popOutEffect") {
        SaveAndCommit();
        RunGameLua("SwapToModal('HiddenObject/Script/gameEndPlayer.lua');");
    }
    // A tile in the hand goes back on pause, and before every save
    // (ReturnHeldItems), so nothing is left on the cursor when the puzzle goes.
    if (message == "pause") PutCarriedTileBack();
    if (IsStartMessage(message)) {
        puzzleHud.StopHintTimer();
        if (ModuleRegistry::GetInstance().IsCompleted(moduleName))
            puzzleHud.ShowSkip();
        else
            chatBubbles.Show(moduleName + "_InitChatBubble");
    }
    ModuleContainer::OnGameMessage(message);
}

// Counts are worked out afresh from the cells: with 4 columns, index 6 is row 1, column 2. The
// early return covers a puzzle without levels.
std::string PyramidPuzzle::DescribeState() const
{
    if (cells.empty()) return "grid=- " + puzzleHud.DescribeButtons();
    std::vector<int> rowCount(static_cast<size_t>(rows), 0), colCount(static_cast<size_t>(cols), 0);
    std::string list;
    for (const std::unique_ptr<PyramidGridCell>& cell : cells) {
        const int i = cell->GetIndex();
        const char* kind = "free";
        if (cell->IsFixed()) {
            kind = "palm";
        } else if (cell->IsOccupied()) {
            kind = "pyramid";
            ++rowCount[static_cast<size_t>(i / cols)];
            ++colCount[static_cast<size_t>(i % cols)];
        }
        list += (list.empty() ? "" : ";") + BwLookWord("c" + std::to_string(i)) + ":" + kind + At(cell->GetPosition());
    }
    std::string told = "grid=" + std::to_string(rows) + "x" + std::to_string(cols);
    told += " rowtargets=" + Numbers(rowTargets) + " coltargets=" + Numbers(colTargets);
    told += " rowcounts=" + Numbers(rowCount) + " colcounts=" + Numbers(colCount);
    told += " cells=" + list;
    if (holder) told += " holder=" + std::to_string(holder->GetTileCount()) + At(holder->GetPosition());
    told += std::string(" hand=") + (CarriesTile() ? "pyramid" : "-");
    return told + " " + puzzleHud.DescribeButtons();
}

bool PyramidPuzzle::OnKeyDown(char key, unsigned flags)
{
    if (DialogOpen()) {
        VeDialogMgr::GetInstance()->OnKeyDown(static_cast<unsigned char>(key));
        return true;
    }
    // Escape first frees the hand, then still reaches the base handler.
    if (static_cast<unsigned char>(key) == TEvent::kEscape) PutCarriedTileBack();
    return ModuleContainer::OnKeyDown(key, flags);
}

bool PyramidPuzzle::OnMouseUp(const TPoint& point)
{
    ModuleContainer::OnMouseUp(point);
    if (!DialogOpen()) puzzleHud.OnMouseUp(point);
    return false;
}

bool PyramidPuzzle::OnMouseMove(const TPoint& point)
{
    ModuleContainer::OnMouseMove(point);
    if (!DialogOpen()) puzzleHud.OnMouseMove(point);
    return true;
}

// One text graphic serves all numbers, so each SetText must be followed by its Draw before the
// next text is set. Later calls paint over earlier ones: cells over the HUD, particles over the
// numbers, the base window last.
void PyramidPuzzle::Draw()
{
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    puzzleHud.Draw();
    for (std::unique_ptr<PyramidGridCell>& cell : cells) cell->Draw();
    if (holder) holder->Draw();
    if (labelText) {
        labelText->SetText(str::format("x %d", holder ? holder->GetTileCount() : 0));
        labelText->Draw(TVec2(152, 160), 72, 1.0f, 0, 1.0f);
        // One index serves rows and columns because the grid is square; the size checks make the
        // loop do nothing when no level was built.
        for (int i = 0; i < cols && i < static_cast<int>(rowLabels.size()) && i < static_cast<int>(colLabels.size());
             ++i) {
            labelText->SetText(rowLabels[i]);
            labelText->Draw(TVec2(rowLabelX - 5, static_cast<float>(gridY - 20 + i * data.spacingBetweenVertGrids)),
                            72, 1.0f, 0, 1.0f);
            labelText->SetText(colLabels[i]);
            labelText->Draw(TVec2(static_cast<float>(gridX + i * data.spacingBetweenHorzGrids - 5), colLabelY), 72,
                            1.0f, 0, 1.0f);
        }
    }
    if (levelEndParticles) levelEndParticles->Draw(TVec3(400, 300, 0));
    if (gemDust) gemDust->Draw(TVec3(lastPlacedPos.x, lastPlacedPos.y, 0));
    ModuleContainer::Draw();
}
