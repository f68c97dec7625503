// How a puzzle ends and leaves. Win: the end particles start ("gActive =
// true;"), the end sound plays, the module is marked completed (unless no name
// is given) and the exit timer starts; when it has run, the puzzle leaves
// through the module's fader to its target module, or to a module of the next
// chapter. Leave goes at once (a player who gives up). The switch is asked for
// again every frame until it is accepted: the exits refuse it while a chat
// bubble or the game-over pop-up has disabled them.
//
// The puzzle calls Init in its Init, Update every frame with its step, and
// Draw where its end particles belong.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "puzzles/frame/PuzzleTimer.h"

class ModuleContainer;
class TSound;

class PuzzleExit {
public:
    PuzzleExit() : particles(nullptr) {}

    // The end particles are loaded switched off.
    void Init(const str& particleScript, const str& endSoundPath);
    // completeName: the module to mark completed, "" for none. The exit timer
    // passes at delayMs (at least, or with moreThan more than).
    void Win(const str& completeName, const str& target, int delayMs, bool moreThan = false,
             bool nextChapter = false);
    void Leave(const str& target, bool nextChapter = false);
    void Update(unsigned dt, ModuleContainer& module);
    void Draw(TVec3 at) { particles.Draw(at); }

    bool IsWon() const { return won; }
    // A switch has been asked for and not yet accepted.
    bool IsPending() const { return pending; }
    bool HasLeft() const { return left; }
    const PuzzleTimer& GetTimer() const { return exitTimer; }
    TLuaParticleSystem& GetParticles() { return particles; }

private:
    void TryLeave(ModuleContainer& module);

    TLuaParticleSystem particles;
    boost::shared_ptr<TSound> endSound;
    PuzzleTimer exitTimer;
    int delay = 0;
    bool moreThan = false;
    str target;
    bool nextChapter = false;
    bool won = false;
    bool pending = false;
    bool left = false;
};
