// Every text the game shows, laid out with the game's own typefaces in the box
// it is shown in: the string table's texts on their buttons and screens, every
// page of every chat bubble, every place name of the four maps, the lists of
// the hidden-object scenes, the bar's labels and the score at its largest, and
// every text of the layout scripts' screens (most name no font and are drawn in
// the display face).
// A text that runs out of its box fails with where it is shown.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "hog/HogFinishLoop.h"
#include "bwlib/controls.h"
#include "bwlib/text.h"
#include "bwlib/xml.h"

namespace {

namespace fs = std::filesystem;

const char* const kTimes = "HiddenObject/UI/Font/times.mvec";
const char* const kRequiem = "HiddenObject/UI/Font/Requiem.mvec";

struct Laid {
    int width = 0;
    int height = 0;
};

// A text as the game's text sprites lay it out: wrapped to the box's width.
Laid Lay(const str& text, const char* font, int size, unsigned boxWidth = 2000)
{
    boost::shared_ptr<TTextSprite> sprite = TTextSprite::Create(boxWidth, 2000, kTextCenter, font, size,
                                                                TColor(0, 0, 0, 1));
    sprite->SetText(text);
    return {sprite->GetTextWidth(), sprite->GetTextHeight()};
}

int PictureWidth(const str& path)
{
    boost::shared_ptr<TTexture> picture = TTexture::Get(path, 0);
    return picture ? picture->GetWidth() : 0;
}

// Every file of the game's data under a folder whose name ends so.
std::vector<std::string> DataFiles(const std::string& folder, const std::string& ending)
{
    std::vector<std::string> files;
    const fs::path root = fs::path(DUNEHOLD_DATA_DIR) / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string p = entry.path().string();
        if (entry.is_regular_file() && p.size() >= ending.size() &&
            p.compare(p.size() - ending.size(), ending.size(), ending) == 0)
            files.push_back(fs::relative(entry.path(), fs::path(DUNEHOLD_DATA_DIR)).string());
    }
    return files;
}

class TextsFit : public HogFinishLoop {};

// Where each text of the string table is shown: its font, size and the width
// it has there (a button's picture, less a margin on each side).
struct Shown {
    const char* font;
    int size;
    str picture;   // the button it is written on, or ""
    int width;     // the room when there is no picture (0: not shown in the game's picture)
};

TEST_F(TextsFit, EveryTextOfTheStringTableFitsWhereItIsShown)
{
    Start("", "CampTentHOG");
    const str dialogButton = "HiddenObject/UI/Button/uiButtonNormal";
    const str smallButton = "HiddenObject/UI/Button/pausebuttonnormal";
    const str hudPlate = "HiddenObject/UI/Button/hudPlateNormal";
    const str menuButton = "HiddenObject/UI/Button/mainmenu_but_normal";
    const std::map<std::string, std::vector<Shown>> where = {
        {"windowtitle", {{kRequiem, 22, "", 0}}},  // the window's title bar
        {"enternameprompt", {{kRequiem, 24, "", 360}}},
        {"yourRankIs", {{kRequiem, 32, "", 736 - 160 - 80}}},  // with the rank after it, inside the frame
        {"hiscoresHeading", {{kRequiem, 32, "", 736 - 470}}},  // over the scores' free right half
        {"gamepaused", {{kRequiem, 32, "", 300}}},
        {"resume", {{kRequiem, 22, dialogButton, 0}}},
        {"options", {{kRequiem, 22, dialogButton, 0}}},
        {"help", {{kRequiem, 16, smallButton, 0}, {kRequiem, 22, hudPlate, 0}}},
        {"mainmenu", {{kRequiem, 22, dialogButton, 0}}},
        {"yes", {{kRequiem, 17, smallButton, 0}}},
        {"no", {{kRequiem, 17, smallButton, 0}}},
        {"ok", {{kRequiem, 17, smallButton, 0}}},
        {"more", {{kRequiem, 17, smallButton, 0}}},
        {"menuNewGame", {{kRequiem, 22, menuButton, 0}}},
        {"menuContinue", {{kRequiem, 22, menuButton, 0}}},
        {"menuOptions", {{kRequiem, 22, menuButton, 0}}},
        {"menuHelp", {{kRequiem, 22, menuButton, 0}}},
        {"menuCredits", {{kRequiem, 22, menuButton, 0}}},
        {"menuQuit", {{kRequiem, 22, menuButton, 0}}},
        {"pause", {{kRequiem, 16, smallButton, 0}}},
        {"reset", {{kRequiem, 22, hudPlate, 0}}},
        {"numChances", {{kRequiem, 22, hudPlate, 0}}},  // with the count after it
        {"clickanywhere", {{kRequiem, 38, "", 760 - 16}}},  // inside the maps' frame
        {"mazetext", {{kRequiem, 38, "", 460 - 300 - 36}}},  // up to the arrow at x 428
    };
    TXmlNode doc;
    ASSERT_TRUE(doc.ParseFile("strings.xml"));
    TXmlNode* strings = doc.GetChild("strings");
    ASSERT_NE(strings, nullptr);
    int seen = 0;
    while (TXmlNode* entry = strings->GetNextChild("string")) {
        const std::string key = entry->GetAttribute("key").std();
        str text = entry->GetContent();
        if (key == "numChances") text += "10";
        // The hidden-object list's words are laid out with the list itself
        // (EveryHiddenObjectListStaysOnItsParchment).
        if (key.compare(0, 8, "hogItem_") == 0) {
            ++seen;
            continue;
        }
        auto found = where.find(key);
        if (found == where.end()) {
            ADD_FAILURE() << "\"" << key << "\": say where the game shows it";
            continue;
        }
        for (const Shown& shown : found->second) {
            const int room = shown.picture.empty() ? shown.width : PictureWidth(shown.picture) - 8;
            if (room == 0) continue;
            const Laid laid = Lay(text, shown.font, shown.size);
            EXPECT_LE(laid.width, room) << "\"" << text.c_str() << "\" at " << shown.size << " px on "
                                        << (shown.picture.empty() ? "its screen" : shown.picture.c_str());
        }
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

// The bubble's page as the bubble lays it out: the papyrus is the dialog
// picture, the text starts 60 px above the bubble's middle and must end above
// the button at 47 px below it.
TEST_F(TextsFit, EveryBubblePageFitsAboveItsButton)
{
    Start("", "CampTentHOG");
    const int w = PictureWidth("HiddenObject/UI/Background/popup");
    ASSERT_GT(w, 0);
    const unsigned B = static_cast<unsigned>(w - 80);
    std::vector<std::string> files = DataFiles("Modules", "level.xml");
    files.push_back("MainMenu/Data/MainMenu.xml");
    int pages = 0;
    for (const std::string& file : files) {
        TXmlNode doc;
        ASSERT_TRUE(doc.ParseFile(file)) << file;
        std::vector<TXmlNode*> lists;
        for (const char* root : {"Level", "MainMenu"})
            if (TXmlNode* top = doc.GetChild(root))
                if (TXmlNode* bubbles = top->GetChild("ChatBubbles")) lists.push_back(bubbles);
        for (TXmlNode* bubbles : lists)
            while (TXmlNode* bubble = bubbles->GetNextChild("Bubble"))
                while (TXmlNode* page = bubble->GetNextChild("Data")) {
                    const str text = page->GetAttribute("text");
                    const bool portrait = !page->GetAttribute("characterImgPath").empty();
                    const Laid laid = Lay(text, kTimes, 20, portrait ? B - 80 : B - 15);
                    EXPECT_LE(laid.height, 60 + 47 - 2)
                        << file << ": the bubble \"" << bubble->GetAttribute("name").c_str() << "\" page \""
                        << text.c_str() << "\" runs under its button";
                    ++pages;
                }
    }
    EXPECT_GT(pages, 100);
}

// Every text window of the layout scripts' screens holds its text, as the window
// lays it out: the texts the screens are built with, and every text their
// scripts write into a window by name (the errors and questions).
TEST_F(TextsFit, EveryTextOfTheLayoutScreensFitsItsWindow)
{
    Start("", "CampTentHOG");
    int texts = 0;
    for (const std::string& script : DataFiles("HiddenObject/Script", ".lua")) {
        std::ifstream in(fs::path(DUNEHOLD_DATA_DIR) / script);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (source.find("Modal {") == std::string::npos || source.find("Text {") == std::string::npos) continue;
        SCOPED_TRACE(script);
        const str opened = h->TopName();
        ASSERT_TRUE(h->RunLua("DoModal('" + str(script.c_str()) + "')"));
        ASSERT_NE(h->TopName(), opened) << "the screen opens";
        TModalWindow* top = h->Top();
        // The texts the script writes into its windows later.
        std::vector<std::pair<str, str>> written;
        const std::regex setText("SetWindowText\\('(\\w+)',\\s*'([^']*)'\\)");
        for (std::sregex_iterator m(source.begin(), source.end(), setText), end; m != end; ++m)
            written.push_back({str((*m)[1].str().c_str()), str((*m)[2].str().c_str())});
        auto fits = [&](TText* window, const str& text) {
            if (text.empty() || window->GetFit() || window->GetWidth() <= 0) return;
            TTextGraphic* laid = TTextGraphic::Create(text, window->GetWidth(), window->GetHeight(), 0,
                                                      window->GetFont(), window->GetSize(), TColor(0, 0, 0, 1));
            const TRect bounds = laid->GetTextBounds(1.0f);
            laid->Destroy();
            EXPECT_LE(bounds.right, window->GetWidth()) << "\"" << text.c_str() << "\" is wider than \""
                                                        << window->GetName().c_str() << "\"";
            EXPECT_LE(bounds.bottom, window->GetHeight()) << "\"" << text.c_str() << "\" runs under \""
                                                          << window->GetName().c_str() << "\"";
            ++texts;
        };
        std::vector<TWindow*> windows(top->GetChildren().begin(), top->GetChildren().end());
        while (!windows.empty()) {
            TWindow* w = windows.back();
            windows.pop_back();
            windows.insert(windows.end(), w->GetChildren().begin(), w->GetChildren().end());
            TText* text = dynamic_cast<TText*>(w);
            if (!text) continue;
            fits(text, text->GetText());
            for (const auto& later : written)
                if (later.first == text->GetName()) fits(text, later.second);
        }
        ASSERT_TRUE(h->RunLua("PopModal()"));
    }
    EXPECT_GT(texts, 20);
}

// A place's name is centred on its place below it; it stays inside the map's
// frame, within a tile's width, and clear of every other name.
TEST_F(TextsFit, EveryPlaceNameOfTheMapsStaysInItsTile)
{
    Start("", "CampTentHOG");
    for (int chapter = 1; chapter <= 4; ++chapter) {
        TXmlNode doc;
        const std::string file = "Modules/Chapter" + std::to_string(chapter) + "/mapData.xml";
        ASSERT_TRUE(doc.ParseFile(file)) << file;
        TXmlNode* map = doc.GetChild("MapData");
        ASSERT_NE(map, nullptr);
        const str font = map->GetAttribute("textFontPath");
        std::vector<std::pair<str, TRect>> placed;
        while (TXmlNode* place = map->GetNextChild("Data")) {
            const str name = place->GetAttribute("mapDisplayName");
            TTextGraphic* label = TTextGraphic::Create(name, 148, 79, 0, font, 18, TColor(0, 0, 0, 1));
            const TRect bounds = label->GetTextBounds(1.0f);
            label->Destroy();
            const int x = static_cast<int>(place->GetAttribute("posX").to_float());
            const int y = static_cast<int>(place->GetAttribute("posY").to_float());
            const int width = bounds.right - bounds.left;
            const TRect r(x - width / 2, y + bounds.top, x - width / 2 + width, y + bounds.bottom);
            EXPECT_LE(width, 116) << file << ": \"" << name.c_str() << "\" is wider than a tile";
            EXPECT_TRUE(r.left >= 28 && r.right <= 772 && r.top >= 28 && r.bottom <= 540)
                << file << ": \"" << name.c_str() << "\" leaves the map's frame";
            for (const auto& other : placed)
                EXPECT_FALSE(r.left < other.second.right && other.second.left < r.right &&
                             r.top < other.second.bottom && other.second.top < r.bottom)
                    << file << ": \"" << name.c_str() << "\" runs into \"" << other.first.c_str() << "\"";
            placed.push_back({name, r});
        }
        EXPECT_FALSE(placed.empty()) << file;
    }
}

// The map pictures' paths (lines 3 px wide or more in the map's description)
// pass no place name: each name's box, widened by half the line, is clear of
// every stretch of every path.
TEST_F(TextsFit, NoPathOfTheMapsCrossesAPlaceName)
{
    Start("", "CampTentHOG");
    std::ifstream art(std::string(DUNEHOLD_DATA_DIR) + "/../tools/art/maps.art");
    ASSERT_TRUE(art.good());
    std::map<int, std::vector<std::pair<std::vector<TVec2>, float>>> paths;  // by chapter
    int chapter = 0;
    std::string line;
    while (std::getline(art, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "picture" || first == "sheet") {
            std::string path;
            words >> path;
            chapter = 0;
            for (int n = 1; n <= 4; ++n)
                if (path == "Modules/Chapter" + std::to_string(n) + "/MapScreenChapter" + std::to_string(n) + "/Image/bg")
                    chapter = n;
            continue;
        }
        if (first != "line" || chapter == 0) continue;
        std::vector<TVec2> points;
        float width = 2;
        std::string word;
        while (words >> word) {
            float x = 0, y = 0;
            if (std::sscanf(word.c_str(), "%f,%f", &x, &y) == 2 && word.find('=') == std::string::npos)
                points.push_back(TVec2(x, y));
            else if (word.rfind("width=", 0) == 0)
                width = std::stof(word.substr(6));
        }
        if (width >= 3 && points.size() >= 2) paths[chapter].push_back({points, width});
    }
    for (int n = 1; n <= 4; ++n) {
        TXmlNode doc;
        const std::string file = "Modules/Chapter" + std::to_string(n) + "/mapData.xml";
        ASSERT_TRUE(doc.ParseFile(file));
        TXmlNode* map = doc.GetChild("MapData");
        ASSERT_NE(map, nullptr);
        while (TXmlNode* place = map->GetNextChild("Data")) {
            const str name = place->GetAttribute("mapDisplayName");
            TTextGraphic* label = TTextGraphic::Create(name, 148, 79, 0, map->GetAttribute("textFontPath"), 18,
                                                       TColor(0, 0, 0, 1));
            const TRect bounds = label->GetTextBounds(1.0f);
            label->Destroy();
            const float x = place->GetAttribute("posX").to_float(), y = place->GetAttribute("posY").to_float();
            const float w = static_cast<float>(bounds.right - bounds.left);
            for (const auto& path : paths[n]) {
                const float m = path.second / 2;
                const float left = x - w / 2 - m, right = x + w / 2 + m;
                const float top = y + bounds.top - m, bottom = y + bounds.bottom + m;
                for (size_t i = 0; i + 1 < path.first.size(); ++i) {
                    // Walk the stretch in steps of a pixel.
                    const TVec2 a = path.first[i], b = path.first[i + 1];
                    const int steps = 1 + static_cast<int>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
                    bool crosses = false;
                    for (int k = 0; k <= steps && !crosses; ++k) {
                        const float px = a.x + (b.x - a.x) * k / steps, py = a.y + (b.y - a.y) * k / steps;
                        crosses = px > left && px < right && py > top && py < bottom;
                    }
                    EXPECT_FALSE(crosses) << file << ": the path through (" << a.x << ", " << a.y << ") and (" << b.x
                                          << ", " << b.y << ") crosses \"" << name.c_str() << "\"";
                }
            }
        }
    }
}

// Every list the hidden-object scenes can show (the cut differs between
// games) lies on the parchment inside the frame's opening.
TEST_F(TextsFit, EveryHiddenObjectListStaysOnItsParchment)
{
    for (const auto& scene : std::vector<std::pair<const char*, int>>{
             {"CampTentHOG", 1}, {"OasisCampHOG", 1}, {"TombChamberHOG", 2}, {"PyramidHallHOG", 3},
             {"SphinxChamberHOG", 4}}) {
        SCOPED_TRACE(scene.first);
        Start("", scene.first);
        ModuleRegistry::GetInstance().SelectChapter(scene.second);
        for (unsigned seed = 0; seed < 12; ++seed) {
            SaveGameData::GetInstance().ClearScreenState();
            HogLevelLoader::SetCutShuffle([seed](std::vector<int>& candidates) {
                std::mt19937 generator(seed);
                std::shuffle(candidates.begin(), candidates.end(), generator);
            });
            HogLevelMgr level;
            level.Load(scene.first);
            ASSERT_NE(level.GetPanel(), nullptr);
            for (const HogItemLabel& label : level.GetPanel()->GetPending()) {
                EXPECT_GE(label.baseX, 118) << "seed " << seed << ": " << label.name.c_str();
                EXPECT_LE(label.baseX + label.width, 666) << "seed " << seed << ": " << label.name.c_str();
                EXPECT_GE(label.baseY, 527) << label.name.c_str();
                EXPECT_LE(label.baseY + 20, 597) << label.name.c_str();
            }
        }
    }
}

// The bar writes a stack's count, or a reward's name, under the item: it stays
// within the item's slot (70 px apart) and above the screen's bottom edge.
TEST_F(TextsFit, BarLabelsStayInTheirSlotsAndTheScoreOnItsPlate)
{
    Start("", "CampTentHOG");
    const int slotRight = 35;  // from the item's middle
    std::vector<std::pair<str, int>> labels;  // the text and where it starts, from the item's middle
    for (int count = 2; count <= 20; ++count) labels.push_back({str::format("(%d)", count), -8});
    for (const std::string& file : DataFiles("Modules", "level.xml")) {
        TXmlNode doc;
        ASSERT_TRUE(doc.ParseFile(file));
        std::vector<TXmlNode*> stack{&doc};
        while (!stack.empty()) {
            TXmlNode* node = stack.back();
            stack.pop_back();
            const str name = node->GetAttribute("scrollText");
            if (!name.empty()) labels.push_back({name, -15});
            while (TXmlNode* child = node->GetNextChild()) stack.push_back(child);
        }
    }
    for (const auto& label : labels) {
        TTextGraphic* text = TTextGraphic::Create(label.first, 250, 50, 0, kRequiem, 16, TColor(1, 1, 0, 1));
        const TRect bounds = text->GetTextBounds(1.0f);
        text->Destroy();
        EXPECT_LE(label.second + bounds.right, slotRight) << "\"" << label.first.c_str() << "\" runs into the next slot";
        EXPECT_LE(563 + 16 + bounds.bottom, 600) << "\"" << label.first.c_str() << "\" runs off the screen";
    }
    // The score label is centred at x 749 on its plate centred at x 753.
    const int plate = PictureWidth("HiddenObject/UI/Button/Score");
    const Laid score = Lay("SCORE: 99999", kTimes, 13);
    EXPECT_LE(749 + score.width / 2, 753 + plate / 2 - 3) << "the score's right end leaves its plate";
    EXPECT_GE(749 - score.width / 2, 753 - plate / 2 + 3) << "the score's left end leaves its plate";
    EXPECT_LE(749 + score.width / 2, 797) << "the score runs off the screen";
}

}  // namespace
