/*
 * Shows a chapter's map and leaves it for a module at the first click. Init settles everything: it
 * takes the saved screen as the way on if it belongs to this chapter, reads the places from the
 * chapter's map data and sets at most one of them glowing. Without a usable saved screen, the
 * navigation's first target takes its place, both for the glow and for the click. The window owns
 * its entries, texts and arrow through raw pointers and frees them in the destructor.
 */
#include "scenes/MapScreenChapter.h"

#include <algorithm>
#include <map>

#include "bwlib/geom.h"
#include "bwlib/text.h"
#include "bwlib/xml.h"
#include "core/GameString.h"
#include "core/SaveGameData.h"
#include "modules/ModuleRegistry.h"
#include "scenes/MapEntry.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeLoadableAsset.h"

namespace {

const char* const kTextFont = "HiddenObject/UI/Font/Requiem.mvec";

// The caller owns the text and must release it with Destroy, not delete, as the destructor does.
TTextGraphic* MakeText(const str& key)
{
    TTextGraphic* text = TTextGraphic::Create("", 800, 600, 0, kTextFont, 38, TColor(0, 0, 0, 1));
    text->SetText(GameString(key));
    return text;
}

}  // namespace

MapScreenChapter::MapScreenChapter()
{
    hudEnabled = false;
    TXmlNode document;
    LoadModuleData(document);
}

MapScreenChapter::~MapScreenChapter()
{
    if (clickText) clickText->Destroy();
    if (mazeText) mazeText->Destroy();
    delete mazeArrow;
    for (MapEntry* entry : entries) delete entry;
}

TWindow* MapScreenChapter::Create()
{
    return new MapScreenChapter();
}

bool MapScreenChapter::IsKindOf(TClassId id) const
{
    return id == &MapScreenChapter::Create || id == TWindow::ClassId();
}

// Chapters count from 1 in the asset manager but from 0 in the registry: in chapter 4 a module
// must have chapterIndex 3. A name the registry does not know is refused, as are the map itself
// and the loading window.
bool MapScreenChapter::IsPlaceOfChapter(const str& name) const
{
    if (name.empty() || name == moduleName || name == "LoadingBarWindow") return false;
    const std::map<str, ModuleRecord>& all = ModuleRegistry::GetInstance().GetAllModules();
    std::map<str, ModuleRecord>::const_iterator found = all.find(name);
    return found != all.end() && found->second.chapterIndex == VeAssetMgr::GetInstance()->GetChapter() - 1;
}

// Only the navigation's first target is considered. If it lies outside the chapter the result is
// empty, and no second one is tried.
str MapScreenChapter::FirstTarget() const
{
    const str target = navigation.FirstTarget();
    return IsPlaceOfChapter(target) ? target : str();
}

// Returns null when no entry bears the name; Init relies on this to leave the glow out. Of two
// entries with the same name the first wins.
MapEntry* MapScreenChapter::FindEntry(const str& name) const
{
    for (MapEntry* entry : entries)
        if (entry->GetModuleName() == name) return entry;
    return nullptr;
}

void MapScreenChapter::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
    const int chapter = VeAssetMgr::GetInstance()->GetChapter();

    clickText = MakeText("clickanywhere");
    if (chapter == 4) {
        mazeText = MakeText("mazetext");
        const str arrow = "Map/Image/mazeArrowRight";
        mazeArrow = new VeImage();
        // Uses the texture already held by the asset manager if there is one, and otherwise loads
        // the picture from its path. Both ways give the same position and settings.
        if (VeTexture* cached = VeAssetMgr::GetInstance()->GetTexture(arrow))
            mazeArrow->InitFromTexture(cached, 460, 430, "", 1.0f, true, 0);
        else
            mazeArrow->InitFromPath(arrow, 460, 430, "", 1.0f, true, 0);
    }

    // Every module saves its own name as the current screen, the map too: a
    // saved screen that is the map, or not of this chapter, is no way on.
    SaveGameData& saved = SaveGameData::GetInstance();
    saved.LoadCurrentScreen();
    const str screen = saved.CurrentScreenName();
    // When the saved screen fails the test nextModule stays empty, and that emptiness is what
    // later selects the first target.
    if (IsPlaceOfChapter(screen)) nextModule = screen;

    TXmlNode document;
    // If the file or its "MapData" element is missing, the map has no entries and nothing glows,
    // but a click still leads on, since GoToNextModule does not use the entries.
    if (document.ParseFile(str::format("Modules/Chapter%d/mapData.xml", chapter))) {
        if (TXmlNode* map = document.GetChild("MapData")) {
            const str glowImagePath = map->GetAttribute("glowImagePath");
            const str textFontPath = map->GetAttribute("textFontPath");
            map->ResetChildren();
            while (TXmlNode* data = map->GetNextChild("Data")) {
                const TVec2 position(BwClampCoordf(data->GetAttribute("posX").to_float()), BwClampCoordf(data->GetAttribute("posY").to_float()));
                entries.push_back(new MapEntry(data->GetAttribute("moduleName"), position,
                                               data->GetAttribute("targetGlowModuleName"),
                                               data->GetAttribute("mapDisplayName"), glowImagePath,
                                               data->GetAttribute("mazeIndicatorImgPath"), textFontPath));
            }
        }
    }

    // The saved screen's entry names the entry that glows: if the entry for A has the target B, B
    // lights up. If either entry is missing nothing glows, because the first target is only tried
    // when there is no saved screen.
    if (!nextModule.empty()) {
        if (MapEntry* last = FindEntry(nextModule))
            if (MapEntry* next = FindEntry(last->GetTargetGlowModuleName())) next->StartGlow();
    } else if (MapEntry* first = FindEntry(FirstTarget())) {
        first->StartGlow();
        first->ShowMazeIndicator();
    }
}

// The saved screen has precedence over the first target. With neither, no move is started and the
// map stays open.
void MapScreenChapter::GoToNextModule()
{
    if (!nextModule.empty()) {
        navigation.GoToModule(nextModule, fader);
        return;
    }
    const str target = FirstTarget();
    if (!target.empty()) navigation.GoToModule(target, fader);
}

void MapScreenChapter::Draw()
{
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    for (MapEntry* entry : entries) entry->Draw();
    if (clickText) {
        // The line is centred on the screen and kept inside the map's frame
        // (its inner line runs at y 580): it is raised just enough to stay
        // above it, whatever the face's height.
        const TRect bounds = clickText->GetTextBounds(1.0f);
        // Measured from the text's own bounds, which need not begin at 0: with left 10 and right
        // 310 the middle is 160, so drawing starts at 240.
        const float left = 400.0f - static_cast<float>(bounds.left + bounds.right) / 2;
        // The highest y at which the text's lower edge still ends at 577. With a bottom of 20 this
        // is 557, which the line below uses; with a bottom of 5 it would be 572, and the limit of
        // 570 applies.
        const float bottomRoom = 577.0f - static_cast<float>(bounds.bottom);
        clickText->Draw(TVec2(left, std::min(570.0f, bottomRoom)), 72, 1.0f, 0, 1.0f);
    }
    if (mazeText) mazeText->Draw(TVec2(300, 410), 72, 1.0f, 0, 1.0f);
    if (mazeArrow) mazeArrow->Draw();
    ModuleContainer::Draw();
}

// Claims no message and does not pass any to the base, unlike the mouse and game message handlers
// that forward theirs.
bool MapScreenChapter::OnMessage(TMessage*)
{
    return false;
}

bool MapScreenChapter::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    for (MapEntry* entry : entries) entry->Update(dt);
    return true;
}

bool MapScreenChapter::OnMouseDown(const TPoint&)
{
    // One click anywhere leaves the map; the scene's own routing is not used.
    if (fader.IsFading()) return true;
    // Reached only while no fade is running, so further clicks during the fade cannot ask for the
    // move again.
    GoToNextModule();
    // The click also settles the cursor, so an item in hand is returned as the map is left.
    if (VeCursorMgr::GetInstance()->HasObject())
        ReturnCarriedItem();
    else
        AttachPickedItem();
    return false;
}

bool MapScreenChapter::OnMouseUp(const TPoint& point)
{
    ModuleContainer::OnMouseUp(point);
    return false;
}

// The base is not told of the movement; the answer is true only during a fade.
bool MapScreenChapter::OnMouseMove(const TPoint&)
{
    return fader.IsFading();
}

bool MapScreenChapter::OnMouseHover(const TPoint& point)
{
    ModuleContainer::OnMouseHover(point);
    return false;
}

void MapScreenChapter::OnGameMessage(str message)
{
    // The base handles the message first, then each entry gets it too, because the two halves of a
    // glow pass to each other by messages. Without this loop a glow would not go on pulsing.
    ModuleContainer::OnGameMessage(message);
    for (MapEntry* entry : entries) entry->OnGameMessage(message);
}
