// A chapter's map: a full-screen picture of the chapter's land with its places
// ("Modules/Chapter<n>/mapData.xml"), the next place glowing, and one click
// anywhere that takes the player on. It has no HUD and Escape opens no pause.
//
// Where the click leads: back to the saved current screen when that is a place
// of this chapter, else to the first exit of the map's own level file. A saved
// screen naming the map itself (the map saves its own name as every module
// does) or a module of another chapter is ignored, so the map never leads into
// itself. The glowing place: the saved screen's "targetGlowModuleName", else
// the first exit's place, which also shows its marker.
#pragma once

#include <vector>

#include "scenes/ModuleContainer.h"

class MapEntry;
class TTextGraphic;
class VeImage;

class MapScreenChapter : public ModuleContainer {
public:
    MapScreenChapter();
    ~MapScreenChapter() override;

    static TWindow* Create();
    static TWindowFactory GetFactory() { return &MapScreenChapter::Create; }

    str GetTypeName() const override { return "MapScreenChapter"; }
    bool IsKindOf(TClassId id) const override;
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseHover(const TPoint& point) override;
    void OnGameMessage(str message) override;

    // Read access for tests.
    const str& GetNextModule() const { return nextModule; }
    const std::vector<MapEntry*>& GetEntries() const { return entries; }
    const TTextGraphic* GetClickText() const { return clickText; }
    const TTextGraphic* GetMazeText() const { return mazeText; }
    const VeImage* GetMazeArrow() const { return mazeArrow; }

private:
    // Whether the map may lead to name: a module of this chapter other than
    // the map itself and the loading screen.
    bool IsPlaceOfChapter(const str& name) const;
    // The first exit of the map's level file, if the map may lead there.
    str FirstTarget() const;
    MapEntry* FindEntry(const str& name) const;
    void GoToNextModule();

    str nextModule;
    std::vector<MapEntry*> entries;
    TTextGraphic* clickText = nullptr;
    TTextGraphic* mazeText = nullptr;
    VeImage* mazeArrow = nullptr;
};
