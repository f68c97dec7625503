// The frame every puzzle window shares. How a puzzle X uses it:
//
//   class X : public PuzzleWindow {
//       PUZZLE_WINDOW_CLASS(X)        // Create, GetFactory, GetTypeName "X", IsKindOf
//       ...
//   };
//   // app/WindowTypes.cpp: {"XWindow", X::GetFactory()}
//
// - Constructor: the base constructors, the puzzle's members (timers stopped),
//   then `TXmlNode doc; TXmlNode* level = LoadModuleData(doc);` and the
//   puzzle's own record read from level (a record checks its data and says
//   what it refused through ReportPuzzleData), then its sounds (PuzzleSound).
// - Init: ModuleContainer::Init first, then the puzzle's set-up. In-scene HUD
//   buttons go through AddHudButton ("numChances" before "help"); the chances
//   counter through SetChancesLabel. Both do nothing in a module with no HUD.
// - The start message (the fade-in has ended): IsStartMessage(message).
// - OnMouseDown: ModuleContainer::OnMouseDown, then ApplyCarriedItemRule()
//   (a puzzle that never puts an item on the cursor calls ReturnPickedItem()
//   instead), then its own clicks.
// - Timers: PuzzleTimer. Chances: GameOverPopup. A won puzzle's end
//   particles, sound, completion and exit: PuzzleExit. An item handed out:
//   PuzzleReward. The small HUD of the puzzles without the in-scene one:
//   VePuzzleHud.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "scenes/ModuleContainer.h"
#include "toolkit/ButtonStyle.h"

class TSound;

// Declares the class's factory, its type name and IsKindOf, which is true for
// its own Create and for TWindow's class id only.
#define PUZZLE_WINDOW_CLASS(X)                                                          \
public:                                                                                 \
    static TWindow* Create() { return new X(); }                                        \
    static TWindowFactory GetFactory() { return &X::Create; }                           \
    str GetTypeName() const override { return #X; }                                    \
    bool IsKindOf(TClassId id) const override { return id == &X::Create || id == TWindow::ClassId(); } \
                                                                                        \
private:

class PuzzleWindow : public ModuleContainer {
public:
    // The look of every button a puzzle adds to the in-scene HUD.
    static ButtonStyle HudButtonStyle();
    // The string table's "numChances" text followed by the count.
    static str ChancesText(int count);

protected:
    PuzzleWindow() {}

    bool IsStartMessage(const str& message) const { return message == fader.GetFadeOutMsg(); }
    static bool DialogOpen();

    // Picked from the bar with this press: onto the cursor; already carried:
    // back into the bar with the wrong-object sound.
    void ApplyCarriedItemRule();
    // For a puzzle that never takes items: an item this press picked from the
    // bar goes straight back with its six strings, nothing touches the cursor.
    void ReturnPickedItem();

    // HudPanel::AddButton with the shared style; the label id is the name. A
    // position that would put the picture past the screen's right edge is
    // moved left until it fits.
    void AddHudButton(const str& name, TVec2 position, const str& message, int state);
    void SetChancesLabel(int count);
};

// A sound of the chapter's asset list, or else its file.
boost::shared_ptr<TSound> PuzzleSound(const str& path);
void PlaySound(const boost::shared_ptr<TSound>& sound);

// A puzzle's level data that was refused or repaired goes to standard error,
// one line each, so a bad level file is found without a crash.
void ReportPuzzleData(const str& puzzle, const str& problem);
