// The game's start-up, event loop and exit.
#pragma once

#include "bwlib/event.h"
#include "bwlib/str.h"

class TPlatform;
class TWindow;

// The framework configuration the game hands over before the framework starts.
void ConfigureFramework();

// The application main BrightwellExec calls: start-up, event loop, exit.
void Main(TPlatform* platform, const str& commandLine);

// ---- start-up, step by step (Main runs them in this order) ----

// The language suffix from "settings.xml" (`settings` > `Language`), "" without one.
str ReadLanguageSuffix();
// Renderer options, string table and window title, profiles with display and
// volumes, cursor, window types, high scores, the process-wide objects and the
// texture budget: everything before the main script.
void StartGame(TPlatform* platform);

// ---- event loop and exit ----

// Runs the events until a quit or close request, then the exit sequence.
void RunEventLoop(TPlatform* platform);
// One event of the loop. False when the loop ends: the close or quit path has
// then run, tear-down included.
bool HandleLoopEvent(TPlatform* platform, TEvent& event);
// Losing the focus pauses a running game.
void OnFocusLost();
// The outermost modal window below the screen root, walking up from the top one.
TWindow* FindRootWindow();
// The two exit paths (event types 3 and 4).
void RunClosePath();
void RunQuitPath();
// The process-wide objects go, invalid profiles are deleted, the high scores
// written, and the profiles closed.
void TearDownGame();
// Deletes every profile whose name is invalid (empty, or beginning with a blank).
void DeleteInvalidProfiles();
