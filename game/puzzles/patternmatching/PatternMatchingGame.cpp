/*
 * Runs the pair-finding board as a small state machine: 2 waits for the start message, 3 lays the
 * tiles down one by one, and 0 takes clicks. StartGame resets a round and builds the board but
 * leaves it waiting; StartPlay must follow to choose between laying and playing. Clicks mark tiles
 * and compare pairs at once, while OnTaskAnimate moves the timers on and notices the win. A reset
 * message reads the data again and goes through the same two steps.
 */
#include "puzzles/patternmatching/PatternMatchingGame.h"

#include "bwlib/xml.h"
#include "core/GameScript.h"
#include "core/SaveGameData.h"
#include "core/TopModal.h"
#include "modules/ModuleRegistry.h"
#include "puzzles/patternmatching/PatternMatchingTile.h"
#include "toolkit/NumericFunctions.h"
#include "toolkit/Render2dScope.h"

namespace {
const char* const kLayer = "Modules/Chapter2/DecorativeInlayPuzzle/Image/bgTileLayer";
}

PatternMatchingGame::PatternMatchingGame() {}

// Defined here and not in the header, because destroying the unique_ptr elements needs the full
// PatternMatchingTile type, which the header only declares.
PatternMatchingGame::~PatternMatchingGame() {}

void PatternMatchingGame::Init(TWindowStyle& style)
{
    // The module's own name keys everything here, whatever window is on top later.
    moduleName = TopModalName();
    TXmlNode document;
    data.Load(LoadModuleData(document));
    for (const str& problem : data.problems) ReportPuzzleData("PatternMatchingGame", problem);
    StartGame();
    ModuleContainer::Init(style);
    gameOverPopup.Init("HiddenObject/Script/Dgameover.lua");
    exit.Init("TLuaParticleEffects/levelenddust.lua", data.puzzleOverSoundPath);
    AddHudButton("numChances", TVec2(700, 530), "numChances", 0);
    UpdateChancesLabel(chancesLeft);
    AddHudButton("help", TVec2(0, 530), "help", 1);
}

// Puts everything a round changes back to its start, for the first game and for each reset. It
// takes the chances, sounds and layout from data, so data must be loaded before the call.
void PatternMatchingGame::StartGame()
{
    chancesLeft = data.numOfChances;
    shownCount = 0;
    allMatched = false;
    gameOver = false;
    layTimer = -1;
    state = 2;
    victorySound = PuzzleSound(data.victorySoundPath);
    failureSound = PuzzleSound(data.failureSoundPath);
    tileClickSound = PuzzleSound(data.tileClickSoundPath);
    sameTileSound = PuzzleSound(data.clickSameTileSoundPath);
    gameOverSound = PuzzleSound(data.gameOverSoundPath);
    tileAppearSound = PuzzleSound(data.tileAppearSoundPath);
    tiles.clear();
    LayoutBoard();
    firstPick = secondPick = -1;
    playPrepared = false;
}

void PatternMatchingGame::LayoutBoard()
{
    // The intro bubble waits for the start message (a bubble shown before the
    // fade-in would hold the screen black behind it).
    if (started) chatBubbles.Show(moduleName + "_InitText");
    layerImage.InitFromPath(kLayer, 0, 0, "", 1.0f, true, 0);
    background.InitFromPath(data.imagesFolder + "bg", 400, 300, "", 1.0f, true, 0);
    // The two tiles of a picture share the card id k, which is what the match test compares: 3
    // pictures give the ids 0, 0, 1, 1, 2, 2.
    for (int k = 0; k < data.noOfCards; ++k)
        for (int copy = 0; copy < 2; ++copy) {
            tiles.emplace_back(new PatternMatchingTile());
            tiles.back()->InitCard(data.imagesFolder + str::format("%d", k), TVec2(0, 0), k);
        }
    // The cell size below is taken from the first tile, so an empty board has to stop here.
    if (tiles.empty()) return;

    // The first tile's size sets the step for the whole grid: a tile 80 wide with a gap of 5 puts
    // the columns 85 apart.
    const float cellW = tiles[0]->GetScaledWidth() + data.gapBtImage;
    const float cellH = tiles[0]->GetScaledHeight() + data.gapBtImage;
    std::vector<TVec2> places;
    for (int r = 0; r < data.noOfRows; ++r)
        for (int c = 0; c < data.noOfCols; ++c)
            places.push_back(TVec2(data.initialPosX + c * cellW, data.initialPosY + r * cellH));
    const std::vector<int> p = MakeShuffledRange(static_cast<int>(places.size()), 0);
    // Tile i takes the place numbered p[i], counted row by row: with 3 columns, place 4 is the
    // middle of the second row. PatternMatchingData::Load keeps the tiles from outnumbering the
    // places; spare places stay empty.
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetHome(places[p[i]].x, places[p[i]].y);
}

void PatternMatchingGame::StartPlay()
{
    bool placed = false;
    SaveGameData::GetInstance().LoadTilesPlaced(&placed, moduleName);
    layTimer = 0;
    // A board that was fully laid on an earlier visit goes straight to play; otherwise the tiles
    // are laid first.
    state = placed ? 0 : 3;
}

bool PatternMatchingGame::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    gameOverPopup.Update(dt);
    exit.Update(dt, *this);
    for (std::unique_ptr<PatternMatchingTile>& tile : tiles) tile->UpdateTile(dt);

    if (state == 3) {
        if (shownCount < static_cast<int>(tiles.size())) {
            layTimer += static_cast<int>(dt);
            // With a dt of 16, the tenth frame brings the timer to 160 and lays one tile. The
            // timer then starts again from 0, which also begins the longer pause after the last
            // tile.
            if (layTimer > 150) {
                ++shownCount;
                PlaySound(tileAppearSound);
                layTimer = 0;
            }
        } else {
            layTimer += static_cast<int>(dt);
            if (layTimer > 500) {
                state = 0;
                const bool placed = true;
                // Saved only once the whole board lies, so leaving halfway through makes the next
                // visit lay the tiles again.
                SaveGameData::GetInstance().SaveTilesPlaced(&placed, moduleName);
                for (int i = 0; i < shownCount; ++i) tiles[i]->SetSelected(0);
                layTimer = -1;
            }
        }
        // Tiles laid so far turn from 2 to 0, which makes them visible. The test keeps SetMatched,
        // which starts the tween, from being called again on each frame.
        for (int i = 0; i < shownCount; ++i)
            if (tiles[i]->GetMatched() != 0) tiles[i]->SetMatched(0);
    }

    if (state == 0) {
        // Runs once per game: a board that skipped the laying still has its tiles hidden and not
        // selectable at 2. Repeating it would wipe the player's picks.
        if (!playPrepared) {
            for (std::unique_ptr<PatternMatchingTile>& tile : tiles) {
                tile->SetMatched(0);
                tile->SetSelected(0);
            }
            playPrepared = true;
        }
        // Found tiles keep selected at 1, and a wrong pair is set back to 0 within its own click,
        // so all tiles selected means all pairs found. An empty board never counts as won.
        bool allFound = !tiles.empty();
        for (const std::unique_ptr<PatternMatchingTile>& tile : tiles) allFound = allFound && tile->GetSelected() == 1;
        if (allFound && !allMatched) {
            allMatched = true;
            // Dust, the end sound, the module completed, and after a second the
            // way on, asked for again until it is taken.
            exit.Win(moduleName, data.navigatonToChapter, 1000, true);
        }
    }
    return true;
}

bool PatternMatchingGame::OnMouseDown(const TPoint& point)
{
    ModuleContainer::OnMouseDown(point);
    ApplyCarriedItemRule();
    if (gameOver || state != 0 || DialogOpen()) return false;
    for (size_t i = 0; i < tiles.size(); ++i) {
        PatternMatchingTile& tile = *tiles[i];
        if (!tile.HitTest(point)) continue;
        if (tile.GetSelected() == 0) {
            PlaySound(tileClickSound);
            tile.SetSelected(1);
            OnTileSelected(static_cast<int>(i));
            // Stops at the first tile picked, so one click cannot pick two overlapping tiles.
            break;
        }
        if (tile.GetSelected() == 1) PlaySound(sameTileSound);
    }
    return false;
}

// Handles a tile just marked as selected: the first of a pair is only remembered, the second
// settles the pair. The two can't be the same tile, because OnMouseDown passes on only tiles that
// were not selected.
void PatternMatchingGame::OnTileSelected(int i)
{
    if (firstPick == -1) {
        firstPick = i;
        return;
    }
    secondPick = i;
    PatternMatchingTile& first = *tiles[firstPick];
    PatternMatchingTile& second = *tiles[secondPick];
    if (first.GetCardId() == second.GetCardId()) {
        PlaySound(victorySound);
        first.SetMatched(1);
        second.SetMatched(1);
        firstPick = secondPick = -1;
        return;
    }
    PlaySound(failureSound);
    first.SetSelected(0);
    first.SetMatched(0);
    second.SetSelected(0);
    second.SetMatched(0);
    firstPick = secondPick = -1;
    --chancesLeft;
    UpdateChancesLabel(chancesLeft);
    // With 3 chances, the third wrong pair brings the count to 0. gameOver then blocks clicks
    // until StartGame clears it.
    if (chancesLeft <= 0) {
        gameOver = true;
        PlaySound(gameOverSound);
        gameOverPopup.Open();
    }
}

void PatternMatchingGame::OnGameMessage(str message)
{
    ModuleContainer::OnGameMessage(message);
    if (IsStartMessage(message)) {
        // From now on LayoutBoard shows the intro bubble itself, so a reset brings it up again.
        started = true;
        chatBubbles.Show(moduleName + "_InitText");
        StartPlay();
    }
    if (message == "help") chatBubbles.Show(moduleName + "_help");
    gameOverPopup.OnGameMessage(message);
    if (message == "reset") {
        RunGameLua("SendGameMessage('dialogZoomOut');");
        // Only this puzzle's own data is read again: the module's scene
        // sections stay as they were loaded.
        data.Reload(ModuleRegistry::GetInstance().GetLevelDataPath(moduleName));
        // The order matters: StartGame needs the data just read, StartPlay needs the new tiles,
        // and the label needs the refilled chances.
        StartGame();
        StartPlay();
        UpdateChancesLabel(chancesLeft);
    } else if (message == "gameOverDialogNo") {
        RunGameLua("SendGameMessage('dialogZoomOut');");
        exit.Leave(data.calledTargetModule);
    }
}

std::string PatternMatchingGame::DescribeState() const
{
    // A tile is named by its picture's file name; a found pair fades away and
    // a tile not yet laid down is not there to see.
    const std::string folder = data.imagesFolder.std();
    // Keeps what follows the last slash: a folder value ending in "/tile" gives "tile", and card 3
    // is then named "tile3". Without a slash, rfind + 1 wraps to 0 and the whole value is kept.
    const std::string picture = folder.substr(folder.rfind('/') + 1);
    std::string shown;
    for (const std::unique_ptr<PatternMatchingTile>& tile : tiles) {
        if (tile->GetMatched() != 0) continue;
        const TVec2 at = tile->GetHome();
        shown += (shown.empty() ? "" : ";") + BwLookWord(picture + std::to_string(tile->GetCardId())) +
                 (tile->GetSelected() == 1 ? ":picked" : "") + "@" + std::to_string(static_cast<int>(at.x)) + "," +
                 std::to_string(static_cast<int>(at.y));
    }
    const char* board = allMatched ? "won" : gameOver ? "over" : state == 0 ? "playing" : "laying";
    return "tiles=" + (shown.empty() ? std::string("-") : shown) + " chances=" + std::to_string(chancesLeft) +
           " board=" + board;
}

bool PatternMatchingGame::OnMessage(TMessage* message)
{
    ModuleContainer::OnMessage(message);
    return false;
}

void PatternMatchingGame::Draw()
{
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    background.Draw();
    // One picture is moved and drawn for each place. Its step is its own size, not the tiles' step
    // with the gap.
    const float layerW = layerImage.GetScaledWidth(), layerH = layerImage.GetScaledHeight();
    for (int r = 0; r < data.noOfRows; ++r)
        for (int c = 0; c < data.noOfCols; ++c) {
            layerImage.SetPosition(data.initialPosX + c * layerW, data.initialPosY + r * layerH);
            layerImage.Draw();
        }
    for (std::unique_ptr<PatternMatchingTile>& tile : tiles) tile->Draw();
    ModuleContainer::Draw();
    gameOverPopup.Draw();
    exit.Draw(TVec3(400, 300, 0));
}
