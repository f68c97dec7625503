// Every picture a player clicks answers a click anywhere on what the player
// sees: over the real level files and the generated art, each clickable
// picture (hidden objects, the items they put into the bar, interactive
// objects, scene buttons) is hit (alpha 150, the game's hit test) at its middle
// and is a filled shape, not an outline round an empty middle; and each listed
// hidden object is hit at its place in the level file and at least half of it
// is left visible by what is drawn over it.
//
// A level joins the check with one row in kLevels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "Harness.h"
#include "bwlib/texture.h"
#include "bwlib/xml.h"

namespace {

const char* const kLevels[] = {
    "Chapter1/CampWideViewScene",
    "Chapter1/ClayPotteryPuzzleUsage1",
    "Chapter1/DesertHillScene",
    "Chapter1/DesertOasisPathScene",
    "Chapter1/DesertOasisSinkholeScene",
    "Chapter1/DesertPath1Scene",
    "Chapter1/DesertPath2Scene",
    "Chapter1/DesertPathForkScene",
    "Chapter1/HieroglyphicsOnePuzzleUsage1",
    "Chapter1/MapScreenChapter1",
    "Chapter1/TentInterior2Scene",
    "Chapter1/TombEntranceScene",
    "Chapter1/TombPassage1Scene",
    "Chapter1/WaterRingPuzzle",
    "Chapter1/CampTentHOG",
    "Chapter1/OasisCampHOG",
    "Chapter2/DecorativeInlayPuzzle",
    "Chapter2/HangingLampPuzzle",
    "Chapter2/MapScreenChapter2",
    "Chapter2/RockScreen",
    "Chapter2/TombChamberHOG",
    "Chapter2/TombMaze36",
    "Chapter2/TombMaze37",
    "Chapter2/TombMaze38",
    "Chapter2/TombMaze39",
    "Chapter2/TombMaze40",
    "Chapter2/TombMaze41",
    "Chapter2/TombMaze42",
    "Chapter2/TombMaze43",
    "Chapter2/TombMaze44",
    "Chapter2/TombMaze45",
    "Chapter2/TombMaze46",
    "Chapter2/TombMaze47",
    "Chapter2/TombMaze48",
    "Chapter2/TombMaze49",
    "Chapter2/WallLampPuzzle",
    "Chapter3/HieroglyphicRoomScene",
    "Chapter3/HieroglyphicTwoPuzzle",
    "Chapter3/HieroglyphicTwoPuzzleUsage1",
    "Chapter3/MapScreenChapter3",
    "Chapter3/PyramidBaseScene",
    "Chapter3/PyramidEntranceScene",
    "Chapter3/PyramidExitScene",
    "Chapter3/PyramidHall1Scene",
    "Chapter3/PyramidHall2Scene",
    "Chapter3/PyramidHall3Scene",
    "Chapter3/PyramidHallHOG",
    "Chapter3/PyramidPuzzleUsage1",
    "Chapter4/ClayPotteryPuzzleUsage2",
    "Chapter4/HieroglyphicsOnePuzzle",
    "Chapter4/MapScreenChapter4",
    "Chapter4/PyramidPuzzleUsage2",
    "Chapter4/SarcophagusPuzzle",
    "Chapter4/SarcophagusScene",
    "Chapter4/SphinxChamberHOG",
    "Chapter4/SphinxEntranceScene",
    "Chapter4/SphinxPassageScene",
    "Chapter4/SphinxScene",
};

const int kHit = 150;          // the game's hit test
const double kFilled = 0.9;   // share of a picture's silhouette that is hit
const double kVisible = 0.5;   // share of a listed object left uncovered

using Texture = boost::shared_ptr<TTexture>;

// A picture as the scene draws it: its top-left corner on the screen.
struct Placed {
    Texture texture;
    int left = 0, top = 0;
    bool Hit(int x, int y) const { return texture->GetAlpha(x - left, y - top) >= kHit; }
};

Placed Centred(const str& path, float x, float y)
{
    Placed p;
    p.texture = TTexture::Get(path);
    p.left = static_cast<int>(x) - p.texture->GetWidth() / 2;
    p.top = static_cast<int>(y) - p.texture->GetHeight() / 2;
    return p;
}

bool IsTrue(const str& value) { return value == "true"; }

// The share of a picture's silhouette (everything the border cannot reach
// through see-through pixels) that is hit: an outline's empty middle counts
// against it, the space beside a thin shape does not.
double FilledShare(const TTexture& t)
{
    const int w = t.GetWidth(), h = t.GetHeight();
    std::vector<char> outside(static_cast<size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        char& o = outside[static_cast<size_t>(y) * w + x];
        if (o || t.GetAlpha(x, y) >= kHit) return;
        o = 1;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
    for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
    }
    long hit = 0, inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (outside[static_cast<size_t>(y) * w + x]) continue;
            ++inside;
            if (t.GetAlpha(x, y) >= kHit) ++hit;
        }
    return inside ? static_cast<double>(hit) / inside : 0.0;
}

// One level file read for the check: the scene's pictures in drawing order
// (the hidden-object list first, then images, buttons and interactive
// objects, as the module draws them), what can be clicked, and which hidden
// objects the player is asked to find.
struct Level {
    std::vector<Placed> drawn;
    struct Clickable {
        str what;
        str path;
    };
    std::vector<Clickable> clickable;
    struct Listed {
        str name;
        size_t layer;  // its place in drawn
        int x, y;      // its click point
    };
    std::vector<Listed> listed;
};

str InventoryPicture(const str& path, const str& category)
{
    if (category.empty()) return path;
    const int slash = path.rfind('/');
    return (slash < 0 ? str() : path.substr(0, slash + 1)) + category;
}

bool Read(const str& file, bool hog, Level& out)
{
    TXmlNode doc;
    if (!doc.ParseFile(file)) return false;
    TXmlNode* level = doc.GetChild("Level");
    if (!level) return false;
    if (TXmlNode* list = level->GetChild("ObjectsList")) {
        list->ResetChildren();
        while (TXmlNode* o = list->GetNextChild("Object")) {
            const str type = o->GetAttribute("type"), name = o->GetAttribute("name"), path = o->GetAttribute("path");
            const float x = o->GetAttribute("x").to_float(), y = o->GetAttribute("y").to_float();
            if (type == "BGLAYERS" || type == "PIVOTROTATE_ACTION" || type == "COMPOSITEOBJ_HOLDER" ||
                type == "SUBCOMPOSITEOBJ_HOLDER") {
                out.drawn.push_back(Centred(path, x, y));
            } else if (type == "HIDDENOBJ" || type == "SUBCOMPOSITEOBJ" || type == "COMPOSITEOBJ") {
                // A finished composite lies over its pieces once they are all in.
                if (type != "COMPOSITEOBJ") out.drawn.push_back(Centred(path, x, y));
                out.clickable.push_back({"hidden object \"" + name + "\"", path});
                const bool scarab = IsTrue(o->GetAttribute("isScarabObj"));
                if (type != "COMPOSITEOBJ" && !scarab)
                    out.listed.push_back({name, out.drawn.size() - 1, static_cast<int>(x), static_cast<int>(y)});
                if (type == "COMPOSITEOBJ" || IsTrue(o->GetAttribute("isMovableToInventory")) ||
                    IsTrue(o->GetAttribute("isLevelEndObj")))
                    out.clickable.push_back(
                        {"bar item \"" + name + "\"", InventoryPicture(path, o->GetAttribute("category"))});
            }
        }
    }
    if (TXmlNode* images = level->GetChild("images")) {
        images->ResetChildren();
        while (TXmlNode* i = images->GetNextChild("image")) {
            if (!IsTrue(i->GetAttribute("visible"))) continue;
            Placed p;
            p.texture = TTexture::Get(i->GetAttribute("imagePath"));
            p.left = i->GetAttribute("posX").to_int();
            p.top = i->GetAttribute("posY").to_int();
            out.drawn.push_back(p);
        }
    }
    if (TXmlNode* buttons = level->GetChild("Buttons")) {
        buttons->ResetChildren();
        while (TXmlNode* b = buttons->GetNextChild("Button")) {
            const str path = b->GetChildContent("Texture");
            const str visible = b->GetAttribute("visible");
            if (!visible.empty() && !IsTrue(visible)) continue;
            out.drawn.push_back(Centred(path, b->GetChildContent("x").to_float(), b->GetChildContent("y").to_float()));
            out.clickable.push_back({"scene button \"" + b->GetAttribute("windowname") + "\"", path});
        }
    }
    if (TXmlNode* objects = level->GetChild("interactiveObjects")) {
        objects->ResetChildren();
        while (TXmlNode* o = objects->GetNextChild("object")) {
            const str path = o->GetAttribute("imagePath");
            out.drawn.push_back(Centred(path, o->GetAttribute("posX").to_float(), o->GetAttribute("posY").to_float()));
            out.clickable.push_back({"interactive object \"" + o->GetAttribute("name") + "\"", path});
        }
    }
    if (TXmlNode* scroll = level->GetChild("Scroll")) {
        const str path = scroll->GetAttribute("scrollInInventoryImgPath");
        if (!path.empty()) out.clickable.push_back({"bar item \"" + scroll->GetAttribute("name") + "\"", path});
    }
    // The item panel's frame lies over the bottom of a hidden-object scene.
    if (hog) out.drawn.push_back(Centred("HiddenObject/UI/Hud/hudFrame", 400, 548));
    return true;
}

// The share of a listed object's hit pixels that are on the screen and not
// under a hit pixel of anything drawn after it.
double VisibleShare(const Level& level, const Level::Listed& listed)
{
    const Placed& self = level.drawn[listed.layer];
    long hit = 0, seen = 0;
    for (int y = 0; y < self.texture->GetHeight(); ++y)
        for (int x = 0; x < self.texture->GetWidth(); ++x) {
            if (self.texture->GetAlpha(x, y) < kHit) continue;
            ++hit;
            const int sx = self.left + x, sy = self.top + y;
            if (sx < 0 || sy < 0 || sx >= 800 || sy >= 600) continue;
            bool covered = false;
            for (size_t k = listed.layer + 1; k < level.drawn.size() && !covered; ++k)
                covered = level.drawn[k].Hit(sx, sy);
            if (!covered) ++seen;
        }
    return hit ? static_cast<double>(seen) / hit : 0.0;
}

bool IsHogModule(const str& chapterAndModule)
{
    const str chapter = chapterAndModule.substr(0, chapterAndModule.find('/'));
    const str module = chapterAndModule.substr(chapterAndModule.find('/') + 1);
    TXmlNode doc;
    if (!doc.ParseFile("Modules/" + chapter + "/moduleData.xml")) return false;
    std::vector<TXmlNode*> todo{&doc};
    while (!todo.empty()) {
        TXmlNode* node = todo.back();
        todo.pop_back();
        if (node->GetAttribute("windowName") == module) return node->GetAttribute("type") == "HOG";
        node->ResetChildren();
        while (TXmlNode* child = node->GetNextChild()) todo.push_back(child);
    }
    return false;
}

}  // namespace

TEST(ClickablePictures, EveryClickablePictureIsFilledAndEveryListedObjectFindable)
{
    BwHarness h;
    for (const char* row : kLevels) {
        SCOPED_TRACE(row);
        const str module(row);
        Level level;
        ASSERT_TRUE(Read("Modules/" + module + "/Data/level.xml", IsHogModule(module), level)) << "no level file";

        std::set<str> checked;
        for (const Level::Clickable& c : level.clickable) {
            if (!checked.insert(c.path).second) continue;
            const Texture t = TTexture::Get(c.path);
            ASSERT_FALSE(t->IsEmpty()) << c.what.c_str() << ": no picture " << c.path.c_str();
            EXPECT_GE(t->GetAlpha(t->GetWidth() / 2, t->GetHeight() / 2), kHit)
                << c.what.c_str() << ": " << c.path.c_str() << " is see-through at its middle";
            const double filled = FilledShare(*t);
            EXPECT_GE(filled, kFilled) << c.what.c_str() << ": " << c.path.c_str() << " is only "
                                       << static_cast<int>(filled * 100) << "% filled inside its outline";
        }
        for (const Level::Listed& listed : level.listed) {
            const Placed& self = level.drawn[listed.layer];
            EXPECT_TRUE(self.Hit(listed.x, listed.y))
                << "\"" << listed.name.c_str() << "\" is not hit at its place " << listed.x << "," << listed.y;
            const double visible = VisibleShare(level, listed);
            EXPECT_GE(visible, kVisible) << "\"" << listed.name.c_str() << "\": only "
                                         << static_cast<int>(visible * 100) << "% of it is left visible";
        }
    }
}
