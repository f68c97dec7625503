/*
 * Runs the phrase puzzle: a click that fits the next phrase item marks a grid cell and moves
 * phrase.cursor on; the last item breaks the marked cells, refills their columns and starts a
 * pause before the next phrase. OnTaskAnimate drives the timing with clocts in ms, where -1 means
 * stopped. The grid must exist before a phrase is picked, and the phrase before the bar is filled,
 * because each step reads the one before.
 */
#include "puzzles/hieroglyphone/HieroglyphicsOnePuzzle.h"

#include <algorithm>
#include <cstdlib>

#include "bwlib/xml.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/NumericFunctions.h"
#include "toolkit/Render2dScope.h"

namespace {
const float kSkipTime = 120000.0f;
}

HieroglyphicsOnePuzzle::HieroglyphicsOnePuzzle() : puzzleHud(true)
{
    hudEnabled = false;
    TXmlNode document;
    data.Load(LoadModuleData(document));
    for (const str& problem : data.problems) ReportPuzzleData("HieroglyphicsOnePuzzle", problem);
}

void HieroglyphicsOnePuzzle::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
    completed = ModuleRegistry::GetInstance().IsCompleted(moduleName);
    // Returning here leaves inputEnabled false, the grid empty and the phrase clocks at -1, so
    // clicks go no further than the HUD.
    if (completed || !data.valid) {
        if (!data.valid) puzzleHud.SetLabelText("0/0");
        return;
    }
    inputEnabled = true;
    BuildGrid();
    StartPhrase();
    FillBar();
    bonusFlags = MakeBonusFlags(data.numOfPhrases, MakeShuffledRange(2, 0)[0]);
    UpdateLabel();
    puzzleHud.SetHintTimerFrame(0);
    puzzleHud.PauseHintTimer();
    puzzleHud.SetSkipFrame(0);
    puzzleHud.PauseSkipAnim();
}

// Ids run row by row and equal the index in cells, so an id leads straight to its cell: with 5
// columns, row 2, column 3 is cell 13. Each cell starts with a different picture; repeats come in
// when refills copy pictures within the grid.
void HieroglyphicsOnePuzzle::BuildGrid()
{
    const std::vector<int> p = MakeShuffledRange(data.totalNumberOfImages, 0);
    for (int r = 0; r < data.numRows; ++r)
        for (int c = 0; c < data.numCols; ++c) {
            const int i = r * data.numCols + c;
            const TVec2 at(data.initGridPosX + static_cast<float>(c * data.spacingBetweenHorzGrids),
                           data.initGridPosY + static_cast<float>(r * data.spacingBetweenVertGrids));
            cells.emplace_back(new HieroglyphicsOneCell(i, p[static_cast<size_t>(i)],
                                                        data.baseImagePath + str::format("%d", p[static_cast<size_t>(i)]), at));
        }
}

void HieroglyphicsOnePuzzle::StartPhrase()
{
    if (completed || !data.valid) return;
    // 1.
    markedBarPicture = -1;
    nextPhraseClock = endClock = -1;
    gameOver = false;
    phraseClock = 0;
    nextPhrasePending = false;
    inputEnabled = true;
    inputBlocked = false;
    endChatReady = false;

    // 2. rand() is not reseeded between the tries, so a retry is a new walk.
    const std::vector<int> ids =
        PhraseChain::Pick(data.numRows, data.numCols, data.numOfObjsInPhrase, [] { return std::rand(); });

    // 3.
    const int frames = puzzleHud.GetHintTimerFrameCount();
    const size_t t = static_cast<size_t>(std::min(phraseIndex, data.numOfPhrases - 1));
    // The frames share the phrase's time evenly: 60000 ms over 30 frames gives 2000 ms each.
    if (frames > 0) puzzleHud.SetAnimDelays(data.time[t] / static_cast<float>(frames), kSkipTime);
    puzzleHud.PlayHintTimer();

    // 4.
    phrase.Clear();
    float x = 300;
    for (int id : ids) {
        // Made at (0, 0) because the width is known only once the image exists, then centred so
        // that the pictures touch: for pictures 50 wide the centres are 325, 375 and 425.
        std::unique_ptr<HieroglyphicsOneCell> copy(new HieroglyphicsOneCell(*cells[static_cast<size_t>(id)], TVec2(0, 0)));
        const float w = copy->Width(), h = copy->Height();
        copy->position = TVec2(x + w * 0.5f, 31 + h * 0.5f);
        copy->image->SetPosition(copy->position.x, copy->position.y);
        copy->StartBlink(15);
        x += w;
        phrase.items.push_back(std::move(copy));
    }

    // 5.
    UpdateLabel();
}

void HieroglyphicsOnePuzzle::UpdateLabel()
{
    puzzleHud.SetLabelText(str::format("%d/%d", phraseIndex, data.numOfPhrases));
}

bool HieroglyphicsOnePuzzle::AnyMoving() const
{
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells)
        if (cell->moving) return true;
    return false;
}

// Tries the bar first, then the grid. A spare that does not fit is passed over, so such a click
// goes on to the grid search, and hitting no cell there costs no progress.
bool HieroglyphicsOnePuzzle::OnMouseDown(const TPoint& point)
{
    // 1.
    ModuleContainer::OnMouseDown(point);
    ReturnPickedItem();
    if (DialogOpen()) return true;
    puzzleHud.OnMouseDown(point);

    // 2.-3.
    if (!inputEnabled || inputBlocked) return false;
    if (gameOver) return true;
    if (AnyMoving()) return true;
    HieroglyphicsOneCell* expected = phrase.Expected();
    if (!expected) return true;

    // 4. A spare picture of the bar stands for the expected item's cell.
    for (const std::unique_ptr<HieroglyphicsOneCell>& spare : bar.pictures) {
        if (!spare->Hit(point) || spare->moving || spare->marked || spare->picture != expected->picture) continue;
        HieroglyphicsOneCell& g = *cells[static_cast<size_t>(expected->id)];
        // The expected cell can fail this test: refills repeat pictures, so the player may have
        // read the item before on another cell with the same picture. The click is then used up
        // and the progress stays.
        if (AcceptStep(g)) {
            for (const std::unique_ptr<HieroglyphicsOneCell>& p : bar.pictures)
                if (!p->marked && p->picture == g.picture) p->Mark();
            markedBarPicture = g.picture;
            g.PlayClick(true);
            // Advance may complete and clear the phrase that owns the item behind expected, so
            // expected must not be read after this.
            Advance(g);
        }
        return true;
    }

    // 5.
    HieroglyphicsOneCell* y = nullptr;
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells)
        if (cell->Hit(point)) {
            y = cell.get();
            break;
        }
    if (!y) return true;
    // Pictures are compared, not ids, so a cell with a repeated picture also counts if it touches
    // the last one. This test comes first because AcceptStep records the cell when it succeeds.
    if (y->picture == expected->picture && AcceptStep(*y)) {
        y->PlayClick(false);
        Advance(*y);
    } else {
        ClearProgress();
    }
    return true;
}

// Tests the step and, when it passes, stores the cell as the new end of the path, so call it once
// per click. The first item passes anywhere, which is why ClearProgress can leave the old id
// behind. In a 3 by 5 grid cell 7 may follow 13, its diagonal neighbour, but not 9.
bool HieroglyphicsOnePuzzle::AcceptStep(const HieroglyphicsOneCell& cell)
{
    if (phrase.cursor > 0) {
        const std::vector<int> around = PhraseChain::Neighbours(cell.id, data.numRows, data.numCols);
        if (std::find(around.begin(), around.end(), phrase.lastAcceptedId) == around.end()) return false;
    }
    phrase.lastAcceptedId = cell.id;
    return true;
}

// Takes the grid cell even when a spare was clicked. The mark must be set before CompletePhrase,
// since RefillUsedCells finds the cells to replace by it.
void HieroglyphicsOnePuzzle::Advance(HieroglyphicsOneCell& cell)
{
    cell.Mark();
    ++phrase.cursor;
    if (phrase.Complete()) {
        CompletePhrase();
        PlaySound(PuzzleSound("HiddenObject/Audio/Sfx/round_complete.ogg"));
    }
}

void HieroglyphicsOnePuzzle::ClearProgress()
{
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells) cell->Unmark();
    UnmarkBarPicture();
    phrase.cursor = 0;
}

// With -1 no picture matches and nothing is unmarked. StartPhrase forgets the number without
// unmarking, and so a spare used in a finished phrase stays marked and counts towards the gained
// phrase.
void HieroglyphicsOnePuzzle::UnmarkBarPicture()
{
    if (HieroglyphicsOneCell* used = bar.FirstWith(markedBarPicture)) used->Unmark();
    markedBarPicture = -1;
}

void HieroglyphicsOnePuzzle::CompletePhrase()
{
    nextPhraseClock = -1;
    phrase.Clear();
    ++phraseIndex;
    RefillUsedCells();
    levelCompleteEffect.reset(new TLuaParticleSystem());
    levelCompleteEffect->Init("TLuaParticleEffects/LevelCompletePfx.lua");
    levelCompleteEffect->DoLuaString("gActive = true;");
    nextPhraseClock = 0;
    phraseClock = 0;
    nextPhrasePending = true;
    inputEnabled = false;
    inputBlocked = false;
    puzzleHud.SetHintTimerFrame(0);
}

// Gives each marked cell's column the number and path of a randomly drawn grid cell. The indexes
// must go up: a broken cell has no image until it is refilled, and this way the marked cells
// higher in a column have theirs again before a lower one pulls them down.
void HieroglyphicsOnePuzzle::RefillUsedCells()
{
    const std::vector<int> o = MakeShuffledRange(static_cast<int>(cells.size()), 0);
    size_t j = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        HieroglyphicsOneCell& x = *cells[i];
        if (!x.marked) continue;
        x.Unmark();
        x.Break();
        // The source's number and path are copied: the shift may move them.
        const HieroglyphicsOneCell& source = *cells[static_cast<size_t>(o[j % o.size()])];
        RefillCell(static_cast<int>(i), source.picture, source.imagePath);
        ++j;
    }
}

// Moves the pictures above cell i down one row and drops the new one in at the top. With 5 columns
// and i = 12, cell 12 takes the picture of 7, cell 7 that of 2, and cell 2 the new one. Ids stay
// with their places.
void HieroglyphicsOnePuzzle::RefillCell(int i, int picture, str path)
{
    const int row = i / data.numCols, col = i % data.numCols;
    // Bottom up, so each picture has one owner at a time.
    for (int k = row; k >= 1; --k) {
        HieroglyphicsOneCell& below = *cells[static_cast<size_t>(k * data.numCols + col)];
        HieroglyphicsOneCell& above = *cells[static_cast<size_t>((k - 1) * data.numCols + col)];
        below.FallIn(std::move(above.image), above.picture, above.imagePath);
    }
    HieroglyphicsOneCell& top = *cells[static_cast<size_t>(col)];
    top.FallIn(std::unique_ptr<VeImage>(new VeImage(path, top.position.x, top.position.y, "glyph", 1.0f, true, 0)),
               picture, path);
}

void HieroglyphicsOnePuzzle::NextPhrase()
{
    // 1.
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells) cell->marked = false;
    // 2.
    if (phraseIndex < data.numOfPhrases) {
        StartPhrase();
        RefreshBar();
        markedBarPicture = -1;
        if (bar.AllMarked()) {
            barRefillClock = 0;
            PlaySound(PuzzleSound("HiddenObject/Audio/Sfx/bonus_achieved.ogg"));
            for (const std::unique_ptr<HieroglyphicsOneCell>& p : bar.pictures) p->StartBottomBlink(1);
            // The first full bar stays to blink until barRefillClock runs out in OnTaskAnimate;
            // later ones are replaced at once.
            if (barRefilledOnce) {
                bar.Empty();
                FillBar();
                barRefillClock = -1;
            }
            ++phraseIndex;  // a phrase gained
            UpdateLabel();
        }
    }
    // 3.
    if (phraseIndex >= data.numOfPhrases) {
        phraseIndex = data.numOfPhrases;
        endClock = 0;
        pendingLastDiag = true;
        PlaySound(PuzzleSound("HiddenObject/Audio/Sfx/game_complete.ogg"));
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        registry.SetCompleted(moduleName);
        completed = registry.IsCompleted(moduleName);
        phrase.Clear();
        bar.Empty();
        bar.background.SetVisible(false);
        UpdateLabel();
        gameOver = true;
        nextPhraseClock = barRefillClock = phraseClock = -1;
        // OnTaskAnimate turns inputEnabled back on right after this call, so inputBlocked and
        // gameOver have to hold the clicks off.
        inputBlocked = true;
        puzzleHud.PauseHintTimer();
        puzzleHud.ResetHintTimer();
    }
}

void HieroglyphicsOnePuzzle::RestartPhrase()
{
    if (completed || !data.valid || gameOver) return;
    phrase.Clear();
    inputBlocked = false;
    inputEnabled = true;
    StartPhrase();
    RefreshBar();
    UpdateLabel();
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells)
        if (cell->marked) cell->Unmark();
    puzzleHud.SetHintTimerFrame(0);
}

// Picks the key and fills up with grid pictures that are not in the phrase, so the key is the one
// useful choice. For a phrase 5, 2, 9 and a bar showing 5, the key is 2. The result can be shorter
// than count, and its pointers still belong to the grid or the phrase.
std::vector<const HieroglyphicsOneCell*> HieroglyphicsOnePuzzle::ChooseForBar(size_t count) const
{
    // The key: the first phrase picture the bar does not show yet (an empty
    // bar always has one; a refresh without one keeps the bar).
    const HieroglyphicsOneCell* key = nullptr;
    for (const std::unique_ptr<HieroglyphicsOneCell>& item : phrase.items)
        if (!bar.Holds(item->picture)) {
            key = item.get();
            break;
        }
    std::vector<const HieroglyphicsOneCell*> chosen;
    if (key && count > 0) chosen.push_back(key);
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells) {
        if (chosen.size() >= count) break;
        bool inPhrase = false;
        for (const std::unique_ptr<HieroglyphicsOneCell>& item : phrase.items) inPhrase |= item->picture == cell->picture;
        if (inPhrase || (key && cell->picture == key->picture)) continue;
        chosen.push_back(cell.get());
    }
    std::vector<const HieroglyphicsOneCell*> shuffled;
    for (int k : MakeShuffledRange(static_cast<int>(chosen.size()), 0)) shuffled.push_back(chosen[static_cast<size_t>(k)]);
    return shuffled;
}

void HieroglyphicsOnePuzzle::FillBar()
{
    // The bar is filled when it is empty: the key is then the phrase's first item.
    std::vector<const HieroglyphicsOneCell*> chosen = ChooseForBar(4);
    bar.PlaySlide();
    bar.Fill(chosen);
}

// Replaces the unused spares when the phrase's bonus flag is set. Marked spares keep their places,
// so progress towards a full bar is not lost.
void HieroglyphicsOnePuzzle::RefreshBar()
{
    if (phraseIndex < 0 || phraseIndex >= static_cast<int>(bonusFlags.size()) || !bonusFlags[static_cast<size_t>(phraseIndex)])
        return;
    // Every phrase sign already in the bar: nothing better to offer, the bar stays.
    bool key = false;
    for (const std::unique_ptr<HieroglyphicsOneCell>& item : phrase.items) key |= !bar.Holds(item->picture);
    if (!key) return;
    size_t unmarked = 0;
    for (const std::unique_ptr<HieroglyphicsOneCell>& p : bar.pictures) unmarked += !p->marked;
    std::vector<const HieroglyphicsOneCell*> chosen = ChooseForBar(unmarked);
    size_t k = 0;
    for (const std::unique_ptr<HieroglyphicsOneCell>& p : bar.pictures) {
        if (p->marked || k >= chosen.size()) continue;
        const HieroglyphicsOneCell& from = *chosen[k++];
        p->id = from.id;
        p->FallIn(std::unique_ptr<VeImage>(new VeImage(from.imagePath, p->position.x, p->position.y, "glyph", 1.0f,
                                                       true, 0)),
                  from.picture, from.imagePath);
    }
}

// Coin 0 puts four set flags at random places, coin 1 uses a fixed pattern, and both end in 0. For
// n = 8 that is four 1s and three 0s shuffled, then 0; or 1,1,1,1,0,1,1,0. For small n the list
// can be longer than n, and the extra flags belong to no phrase.
std::vector<int> HieroglyphicsOnePuzzle::MakeBonusFlags(int n, int coin)
{
    std::vector<int> flags;
    if (coin == 0) {
        flags.assign(4, 1);
        for (int k = 0; k < n - 5; ++k) flags.push_back(0);
        ShuffleByPermutation(flags);
    } else {
        flags = {1, 1, 1, 1, 0};
        for (int k = 0; k < n - 6; ++k) flags.push_back(1);
    }
    flags.push_back(0);
    return flags;
}

bool HieroglyphicsOnePuzzle::OnTaskAnimate()
{
    // 1.
    ModuleContainer::OnTaskAnimate();
    if (DialogOpen()) return true;
    puzzleHud.Update(dt);

    // 2.-3.
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells) cell->Update(dt);
    if (levelCompleteEffect) levelCompleteEffect->Update(static_cast<int>(dt));
    bar.Update(dt);
    for (const std::unique_ptr<HieroglyphicsOneCell>& item : phrase.items) item->Update(dt);

    // 4.
    if (nextPhrasePending && nextPhraseClock >= 0) {
        nextPhraseClock += static_cast<int>(dt);
        if (nextPhraseClock > 1999) {
            NextPhrase();
            nextPhraseClock = 0;
            nextPhrasePending = false;
            inputEnabled = true;
        }
    }

    // 5.
    if (barRefillClock >= 0) {
        barRefillClock += static_cast<int>(dt);
        if (barRefillClock > 799) {
            barRefilledOnce = true;
            bar.Empty();
            FillBar();
            barRefillClock = -1;
        }
    }

    // 6.
    if (endClock >= 0) {
        endClock += static_cast<int>(dt);
        if (endClock > 2999) endChatReady = true;
    }

    // 7. The phrase's time is up.
    if (phraseClock >= 0 && phraseIndex < data.numOfPhrases) {
        // The index test is needed because this clock also runs in the pause after the last
        // phrase, when phraseIndex already equals numOfPhrases.
        phraseClock += static_cast<int>(dt);
        if (data.time[static_cast<size_t>(phraseIndex)] <= static_cast<float>(phraseClock)) {
            chatBubbles.Show("reset_chatBubble");
            PlaySound(PuzzleSound("HiddenObject/Audio/Sfx/round_reset.ogg"));
            UnmarkBarPicture();
            // Stopped so that the bubble opens once; RestartPhrase, called when the bubble's
            // message arrives, sets the clock going again.
            phraseClock = -1;
        }
    }

    // 8.
    if (puzzleHud.GetHintTimerFrameCount() == puzzleHud.GetHintTimerFrame() + 1) puzzleHud.PauseHintTimer();

    // 9.
    if (endChatReady) {
        // endChatReady starts true, so a module completed earlier shows this soon after its start
        // message. In a played game StartPhrase clears it and endClock sets it again after 3000
        // ms.
        if (pendingLastDiag) chatBubbles.Show("last_diag");
        pendingLastDiag = false;
    }
    return true;
}

void HieroglyphicsOnePuzzle::OnGameMessage(str message)
{
    ModuleContainer::OnGameMessage(message);
    if (IsStartMessage(message)) {
        puzzleHud.PlayHintTimer();
        puzzleHud.PlaySkipAnim();
        if (ModuleRegistry::GetInstance().IsCompleted(moduleName)) {
            phraseIndex = data.numOfPhrases;
            UpdateLabel();
            completed = true;
            pendingLastDiag = true;
        } else {
            chatBubbles.Show("InitChatBubble");
        }
    }
    puzzleHud.OnGameMessage(message);
    if (message == "reset_chatBubble_popOutEffect") RestartPhrase();
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells) cell->OnGameMessage(message);
    for (const std::unique_ptr<HieroglyphicsOneCell>& item : phrase.items) item->OnGameMessage(message);
    bar.OnGameMessage(message);
}

bool HieroglyphicsOnePuzzle::OnMouseUp(const TPoint& point)
{
    ModuleContainer::OnMouseUp(point);
    if (DialogOpen()) return true;
    puzzleHud.OnMouseUp(point);
    return false;
}

bool HieroglyphicsOnePuzzle::OnMouseMove(const TPoint& point)
{
    ModuleContainer::OnMouseMove(point);
    if (DialogOpen()) return true;
    puzzleHud.OnMouseMove(point);
    return false;
}

// Break effects have their own loop after the cells; drawn with each cell, they would be covered
// by the cells that follow.
void HieroglyphicsOnePuzzle::Draw()
{
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    puzzleHud.Draw();
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells) cell->Draw();
    for (const std::unique_ptr<HieroglyphicsOneCell>& item : phrase.items) item->Draw();
    if (levelCompleteEffect) levelCompleteEffect->Draw(TVec3(400, 300, 0));
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells) cell->DrawBreak();
    bar.Draw();
    ModuleContainer::Draw();
}

// Lists the cells in id order as picture@x,y, using the same threshold of 150 as Hit. Broken or
// falling cells read x@-1,-1, and an empty list becomes "-". The number counts from 1, so
// phraseIndex 2 is written as 3.
std::string HieroglyphicsOnePuzzle::DescribeState() const
{
    std::string grid, row;
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : cells) {
        TPoint at;
        const bool shown = cell->image && !cell->moving &&
                           cell->image->FindClickPoint(150, [](int, int) { return true; }, at);
        grid += (grid.empty() ? "" : ";") + (shown ? std::to_string(cell->picture) + "@" + std::to_string(at.x) + "," +
                                                         std::to_string(at.y)
                                                   : std::string("x@-1,-1"));
    }
    for (const std::unique_ptr<HieroglyphicsOneCell>& item : phrase.items)
        row += (row.empty() ? "" : ",") + std::to_string(item->picture);
    return "rows=" + std::to_string(data.numRows) + " cols=" + std::to_string(data.numCols) +
           " cells=" + (grid.empty() ? std::string("-") : grid) + " phrase=" + (row.empty() ? std::string("-") : row) +
           " read=" + std::to_string(phrase.cursor) + " number=" + std::to_string(phraseIndex + 1) +
           (completed ? " done=1" : "");
}
