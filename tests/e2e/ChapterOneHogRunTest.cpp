// The real program, headless, through chapter 1's two hidden-object scenes.
// The play scripts are written here from the level files: where each object,
// exit, scene button and interactive object lies, and how many pages each
// bubble has. A fresh visit cuts some objects at random, so each run stops
// with a save, and the next run's script is written from the cut the saved
// game holds:
//   1. New Game, the camp, the tent, into the tent's hidden-object scene; save.
//   2. Continue there: one wrong click, the hint button once, every listed
//      object, the key the level then reveals, the level-end bubble; out to the
//      tent, the key on the chest; the dates to the camel; on to the oasis path
//      and into the oasis camp's scene; save.
//   3. Continue there: half of what it lists; save.
//   4. Continue there: the objects found are gone and the score is kept; the
//      rest, the rope hook put together and taken, out to the sinkhole, the rope
//      hook on the stake.
// The screenshots land in <build>/hog-run/shots/.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "Harness.h"
#include "bwlib/files.h"
#include "bwlib/xml.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"

namespace fs = std::filesystem;

namespace {

fs::path RunDir()
{
    fs::path dir = fs::path(DUNEHOLD_GEN_DIR).parent_path() / "hog-run";
    fs::create_directories(dir / "shots");
    return dir;
}

// The script written into home, played with the run folder as working folder.
int RunGame(const std::string& home, const std::string& script, const std::string& name)
{
    const std::string play = home + "/" + name + ".play";
    gamerun::WriteFile(play, script);
    return gamerun::RunGame(home, play, {}, RunDir().string());
}

// ---- what the level files say ----

str LevelPath(const str& module) { return "Modules/Chapter1/" + module + "/Data/level.xml"; }

// Keep it named while its nodes are used: they belong to it.
struct LevelFile {
    explicit LevelFile(const str& module)
    {
        doc.ParseFile(LevelPath(module));
        level = doc.GetChild("Level");
    }
    // Every child of level > section named item, in file order.
    std::vector<TXmlNode*> All(const str& section, const str& item) const
    {
        std::vector<TXmlNode*> nodes;
        TXmlNode* list = level ? level->GetChild(section) : nullptr;
        if (!list) return nodes;
        list->ResetChildren();
        while (TXmlNode* node = list->GetNextChild(item)) nodes.push_back(node);
        return nodes;
    }
    TXmlNode doc;
    TXmlNode* level = nullptr;
};

struct Point {
    int x = -1, y = -1;
};

// The middle of the exit that leads to target.
Point ExitTo(const str& module, const str& target)
{
    const LevelFile file(module);
    for (TXmlNode* r : file.All("screenBoundaries", "boundRect"))
        if (r->GetAttribute("targetModuleName") == target)
            return {r->GetAttribute("x").to_int() + r->GetAttribute("w").to_int() / 2,
                    r->GetAttribute("y").to_int() + r->GetAttribute("h").to_int() / 2};
    ADD_FAILURE() << module.c_str() << " has no exit to " << target.c_str();
    return {};
}

Point ButtonTo(const str& module, const str& target)
{
    const LevelFile file(module);
    for (TXmlNode* b : file.All("Buttons", "Button"))
        if (b->GetAttribute("windowname") == target)
            return {b->GetChildContent("x").to_int(), b->GetChildContent("y").to_int()};
    ADD_FAILURE() << module.c_str() << " has no scene button into " << target.c_str();
    return {};
}

Point ObjectTaking(const str& module, const str& item)
{
    const LevelFile file(module);
    for (TXmlNode* o : file.All("interactiveObjects", "object"))
        if (o->GetAttribute("itemRequired") == item)
            return {o->GetAttribute("posX").to_int(), o->GetAttribute("posY").to_int()};
    ADD_FAILURE() << module.c_str() << " has no object that takes " << item.c_str();
    return {};
}

int Pages(const str& module, const str& bubble)
{
    const LevelFile file(module);
    for (TXmlNode* b : file.All("ChatBubbles", "Bubble"))
        if (b->GetAttribute("name") == bubble) {
            int pages = 0;
            b->ResetChildren();
            while (b->GetNextChild("Data")) ++pages;
            return pages;
        }
    return 0;
}

// The bubble a scene screen opens with: its one-time story on the first visit,
// else its short line.
int StartPages(const str& module, bool firstVisit)
{
    return firstVisit ? Pages(module, "screenStart_" + module) : Pages(module, "screenStart1_" + module);
}

// One object of a hidden-object level, at its place in the display list.
struct HogObject {
    int slot = 0;
    str type, name, category;
    Point at;
    bool levelEnd = false, scarab = false, toBar = false;
};

std::vector<HogObject> HogObjects(const str& module)
{
    static const char* const kTypes[] = {"BGLAYERS",           "HIDDENOBJ",         "COMPOSITEOBJ", "COMPOSITEOBJ_HOLDER",
                                         "SUBCOMPOSITEOBJ_HOLDER", "SUBCOMPOSITEOBJ", "PIVOTROTATE_ACTION",
                                         "SCROLLING_ACTION",   "ANIM",              "ANIM_ACTION",  "PARTICLES"};
    std::vector<HogObject> objects;
    int slot = 0;
    const LevelFile file(module);
    for (TXmlNode* o : file.All("ObjectsList", "Object")) {
        const str type = o->GetAttribute("type");
        if (std::find(std::begin(kTypes), std::end(kTypes), std::string(type.c_str())) == std::end(kTypes)) continue;
        HogObject object;
        object.slot = slot++;
        object.type = type;
        object.name = o->GetAttribute("name");
        object.category = o->GetAttribute("category");
        object.at = {static_cast<int>(o->GetAttribute("x").to_float()), static_cast<int>(o->GetAttribute("y").to_float())};
        object.levelEnd = o->GetAttribute("isLevelEndObj") == "true";
        object.scarab = o->GetAttribute("isScarabObj") == "true";
        object.toBar = type == "COMPOSITEOBJ" || object.levelEnd || o->GetAttribute("isMovableToInventory") == "true";
        objects.push_back(object);
    }
    return objects;
}

// ---- what the saved game says ----

struct Saved {
    str screen;
    int score = 0;
    int hintFrame = 0;
    std::vector<int> states;  // of the module asked for
    std::vector<str> items;
};

Saved ReadSaved(const std::string& home, const str& module)
{
    Saved saved;
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    if (users->GetNumUsers() > 0) {
        users->SetCurrentUser(0, false);
        SaveGameData& save = SaveGameData::GetInstance();
        save.LoadCurrentScreen();
        saved.screen = save.CurrentScreenName();
        saved.score = save.GetScore(0);
        saved.hintFrame = save.GetHintFrameNum();
        save.LoadScreenState(module);
        const ScreenStateRecord& record = save.ScreenObjectStatus();
        saved.states.assign(record.hogObj.begin(),
                            record.hogObj.begin() + std::min<size_t>(record.hogObj.size(), record.hogObjCount));
        save.LoadInventory();
        saved.items = save.Inventory().itemName;
    }
    UserManager::DestroyInstance();
    BwSetHomeDir("");
    return saved;
}

// What a visit asks the player to find: the plain objects and pieces the cut
// left (state 1), the scarab and level-end object aside.
std::vector<HogObject> Listed(const std::vector<HogObject>& objects, const std::vector<int>& states)
{
    std::vector<HogObject> listed;
    for (const HogObject& o : objects) {
        const bool findable = (o.type == "HIDDENOBJ" && !o.levelEnd && !o.scarab) || o.type == "SUBCOMPOSITEOBJ";
        if (findable && o.slot < static_cast<int>(states.size()) && states[o.slot] == 1) listed.push_back(o);
    }
    return listed;
}

const HogObject* Find(const std::vector<HogObject>& objects, bool (*test)(const HogObject&))
{
    for (const HogObject& o : objects)
        if (test(o)) return &o;
    return nullptr;
}

// The hint button's animation: frames and delay.
void HintCharge(int& frames, int& delay)
{
    TXmlNode doc;
    doc.ParseFile("HiddenObject/Anim/HintAnim/HintAnim.xml");
    TXmlNode* list = doc.GetChild("AnimData") ? doc.GetChild("AnimData")->GetChild("Frames") : nullptr;
    frames = 0;
    delay = list ? list->GetAttribute("delay").to_int() : 0;
    if (!list) return;
    list->ResetChildren();
    while (list->GetNextChild("frame")) ++frames;
}

// ---- the play scripts ----

const Point kBubbleButton = {607, 367};  // "more" / "ok" of a bubble at the screen's middle
const Point kHintButton = {750, 565};
const int kFind = 20, kHintedFind = 10, kItemUsed = 20;

class Play {
public:
    Play& Line(const std::string& line)
    {
        text += line + "\n";
        return *this;
    }
    Play& Wait(int ms) { return Line("wait " + std::to_string(ms)); }
    Play& Click(Point p, int after = 300)
    {
        Line("move " + std::to_string(p.x) + " " + std::to_string(p.y)).Wait(100);
        return Line("click " + std::to_string(p.x) + " " + std::to_string(p.y)).Wait(after);
    }
    Play& Expect(const str& top) { return Line("expect-top " + std::string(top.c_str())); }
    Play& Shot(const std::string& name) { return Line("screenshot shots/" + name + ".png"); }
    Play& CloseBubble(int pages)
    {
        for (int i = 0; i < pages; ++i) Wait(1100).Click(kBubbleButton, 400);
        return *this;
    }
    // Out of a scene by its exit, into the next; its opening bubble closed.
    Play& Walk(const str& from, const str& to, bool firstVisit, bool screen = true)
    {
        Click(ExitTo(from, to), 2500).Expect(to);
        if (screen) CloseBubble(StartPages(to, firstVisit));
        return *this;
    }
    // An item from the bar (slot 0 first) onto the scene's object that takes it.
    Play& UseItem(int barSlot, Point on)
    {
        Click({253 + 70 * barSlot, 562}, 300);
        return Click(on, 2000).CloseBubble(1);
    }
    // Escape, the pause menu's main menu, yes to saving.
    Play& SaveToMenu()
    {
        Line("key Escape").Wait(1100).Click({400, 388}, 1000).Click({300, 405}, 1500);
        return Expect("mainmenu");
    }
    // A start after the first: the logos clicked away, Continue.
    Play& Continue(const str& screen)
    {
        Wait(1500).Click({400, 300}, 1500).Click({400, 300}, 1500).Click({400, 300}, 1500).Expect("mainmenu");
        Click({400, 285}, 300).Expect("LoadingBarWindow").Wait(kLoading);
        return Expect(screen).Wait(800);
    }

    static const int kLoading = 5000;  // the chapter's pictures and sounds, one per frame
    std::string text;
};

// Every object in the list, clicked at its place, a little apart; the flights
// run side by side.
void FindAll(Play& play, const std::vector<HogObject>& objects)
{
    for (const HogObject& o : objects) play.Click(o.at, 250);
    play.Wait(3000);
}

const str kCamp = "CampWideViewScene", kTent = "TentInterior2Scene", kTentHog = "CampTentHOG";
const str kFork = "DesertPathForkScene", kHill = "DesertHillScene", kOasisPath = "DesertOasisPathScene";
const str kOasisHog = "OasisCampHOG", kSinkhole = "DesertOasisSinkholeScene";

std::string FirstRun()
{
    Play play;
    play.Wait(1500).Expect("PublisherLogoWindow").Wait(3000).Wait(3000).Wait(3100).Expect("mustentername");
    play.Line("type Amira").Wait(300).Click({370, 380}, 1500).Expect("mainmenu");
    // New Game; the story skipped.
    play.Click({400, 228}, 600).Expect("introMovieDialog").Click({320, 370}, 2300).Expect("FlashContainer");
    play.Click({400, 300}, 100).Click({400, 300}, 100).Click({400, 300}, 900).Expect("LoadingBarWindow");
    play.Wait(Play::kLoading).Expect(kCamp).Wait(400).CloseBubble(StartPages(kCamp, true));
    // Through the tent flap, then the cluttered table.
    play.Click(ButtonTo(kCamp, kTent), 2000).Expect(kTent).CloseBubble(StartPages(kTent, true));
    play.Click(ButtonTo(kTent, kTentHog), 2500).Expect(kTentHog).Wait(500).Shot("hog-01-tent-entered");
    play.SaveToMenu();
    return play.text;
}

}  // namespace

TEST(ChapterOneHogRun, BothHiddenObjectScenesArePlayedThroughAndTheirItemsUsed)
{
    const std::string home = BwHarness::MakeTempHome();
    const std::vector<HogObject> tent = HogObjects(kTentHog), oasis = HogObjects(kOasisHog);

    // 1. Into the tent's scene.
    ASSERT_EQ(0, RunGame(home, FirstRun(), "run1"));
    Saved s1 = ReadSaved(home, kTentHog);
    ASSERT_EQ(s1.screen, kTentHog);
    ASSERT_EQ(s1.states.size(), tent.size()) << "one state per object of the level";
    const std::vector<HogObject> tentListed = Listed(tent, s1.states);
    ASSERT_FALSE(tentListed.empty());
    const HogObject* key = Find(tent, [](const HogObject& o) { return o.levelEnd; });
    ASSERT_TRUE(key != nullptr);

    // 2. The tent's scene played through, its items used, on into the oasis camp.
    int frames = 0, delay = 0;
    HintCharge(frames, delay);
    Play two;
    two.Continue(kTentHog).Shot("hog-02-tent-before");
    two.Click({620, 70}, 300);  // the tent's roof: nothing there
    two.Wait(std::max(0, (frames - 1 - s1.hintFrame)) * delay + 500).Click(kHintButton, 1500).Shot("hog-03-tent-hint");
    const size_t half = tentListed.size() / 2;
    FindAll(two, std::vector<HogObject>(tentListed.begin(), tentListed.begin() + half));
    two.Shot("hog-04-tent-midway");
    FindAll(two, std::vector<HogObject>(tentListed.begin() + half, tentListed.end()));
    two.Shot("hog-05-tent-key-revealed");
    two.Click(key->at, 2700).Wait(2300).Shot("hog-06-tent-level-end").CloseBubble(Pages(kTentHog, kTentHog + "_levelEnd"));
    two.Shot("hog-07-tent-after");
    // Out to the tent: the key (second in the bar, after the dates) opens the chest.
    two.Walk(kTentHog, kTent, false).UseItem(1, ObjectTaking(kTent, "spareKey")).Shot("hog-08-chest-open");
    // Out to the camp: the dates to the camel, and on to the oasis path.
    two.Walk(kTent, kCamp, false).UseItem(0, ObjectTaking(kCamp, "dates")).Shot("hog-09-camel-fed");
    two.Walk(kCamp, kFork, true).Walk(kFork, kHill, true).Walk(kHill, kOasisPath, true);
    two.Click(ButtonTo(kOasisPath, kOasisHog), 2500).Expect(kOasisHog).Wait(500).Shot("hog-10-oasis-entered");
    two.SaveToMenu();
    ASSERT_EQ(0, RunGame(home, two.text, "run2"));

    Saved s2 = ReadSaved(home, kTentHog);
    for (const HogObject& o : tentListed) EXPECT_EQ(s2.states[o.slot], 2) << o.name.c_str() << " was found";
    EXPECT_EQ(s2.states[key->slot], 2) << "the key was found";
    EXPECT_EQ(s2.score, kFind * static_cast<int>(tentListed.size()) + kHintedFind + 2 * kItemUsed)
        << "every listed object and the key, one of them after the hint; the chest and the camel";
    for (const char* used : {"dates", "spareKey"})
        EXPECT_EQ(std::count(s2.items.begin(), s2.items.end(), str(used)), 0) << used << " was used";
    Saved oasisCut = ReadSaved(home, kOasisHog);
    ASSERT_EQ(oasisCut.screen, kOasisHog);
    ASSERT_EQ(oasisCut.states.size(), oasis.size());
    const std::vector<HogObject> oasisListed = Listed(oasis, oasisCut.states);
    ASSERT_GE(oasisListed.size(), 2u);

    // 3. Half of the oasis camp's list, then a save.
    const std::vector<HogObject> firstHalf(oasisListed.begin(), oasisListed.begin() + oasisListed.size() / 2);
    const std::vector<HogObject> secondHalf(oasisListed.begin() + oasisListed.size() / 2, oasisListed.end());
    Play three;
    three.Continue(kOasisHog).Shot("hog-11-oasis-before");
    FindAll(three, firstHalf);
    three.Shot("hog-12-oasis-midway").SaveToMenu();
    ASSERT_EQ(0, RunGame(home, three.text, "run3"));
    Saved s3 = ReadSaved(home, kOasisHog);
    for (const HogObject& o : firstHalf) EXPECT_EQ(s3.states[o.slot], 2) << o.name.c_str() << " was found";
    for (const HogObject& o : secondHalf) EXPECT_EQ(s3.states[o.slot], 1) << o.name.c_str() << " is still there";
    EXPECT_EQ(s3.score, s2.score + kFind * static_cast<int>(firstHalf.size()));

    // 4. The half-finished scene again: the rest, the rope hook, the sinkhole.
    const HogObject* hook = Find(oasis, [](const HogObject& o) { return o.type == "COMPOSITEOBJ"; });
    ASSERT_TRUE(hook != nullptr);
    std::vector<str> bar = s3.items;  // what the bar holds, in its order
    for (const HogObject& o : secondHalf)
        if (o.toBar) bar.push_back(o.name);
    bar.push_back(hook->name);
    const int hookSlot = static_cast<int>(std::find(bar.begin(), bar.end(), hook->name) - bar.begin());
    Play four;
    four.Continue(kOasisHog).Shot("hog-13-oasis-continued");
    FindAll(four, secondHalf);
    four.Shot("hog-14-oasis-hook-whole").Click(hook->at, 2700).Wait(2300).Shot("hog-15-oasis-level-end");
    four.CloseBubble(Pages(kOasisHog, kOasisHog + "_levelEnd")).Shot("hog-16-oasis-after");
    four.Walk(kOasisHog, kOasisPath, false).Walk(kOasisPath, kSinkhole, true);
    four.UseItem(hookSlot, ObjectTaking(kSinkhole, hook->name)).Shot("hog-17-rope-on-stake").SaveToMenu();
    ASSERT_EQ(0, RunGame(home, four.text, "run4"));

    Saved s4 = ReadSaved(home, kOasisHog);
    for (const HogObject& o : firstHalf) EXPECT_EQ(s4.states[o.slot], 2) << o.name.c_str() << " stayed found";
    for (const HogObject& o : secondHalf) EXPECT_EQ(s4.states[o.slot], 2) << o.name.c_str() << " was found";
    EXPECT_EQ(s4.states[hook->slot], 2) << "the rope hook was taken";
    EXPECT_EQ(s4.score, s3.score + kFind * (static_cast<int>(secondHalf.size()) + 1) + kItemUsed)
        << "the score saved in the half-finished scene was kept and went on";
    EXPECT_EQ(std::count(s4.items.begin(), s4.items.end(), hook->name), 0) << "the rope hook is on the stake";
    fs::remove_all(home);
}
