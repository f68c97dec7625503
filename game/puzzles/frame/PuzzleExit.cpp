/*
 * Turns a win or a surrender into one pending request that Update repeats until the module's fader
 * starts. Win reaches it through exitTimer, while Leave sets it directly and stops that timer.
 * Init must come first, as it loads the particles and the sound that Win uses.
 */
#include "puzzles/frame/PuzzleExit.h"

#include "modules/ModuleRegistry.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "scenes/ModuleContainer.h"

void PuzzleExit::Init(const str& particleScript, const str& endSoundPath)
{
    particles.Init(particleScript);
    particles.DoLuaString("gActive = false;", -1, 0);
    endSound = PuzzleSound(endSoundPath);
    exitTimer.Stop();
    won = pending = left = false;
}

void PuzzleExit::Win(const str& completeName, const str& target_, int delayMs, bool moreThan_, bool nextChapter_)
{
    particles.DoLuaString("gActive = true;", -1, 0);
    PlaySound(endSound);
    if (!completeName.empty()) ModuleRegistry::GetInstance().SetCompleted(completeName);
    target = target_;
    delay = delayMs;
    moreThan = moreThan_;
    nextChapter = nextChapter_;
    won = true;
    exitTimer.Start();
}

void PuzzleExit::Leave(const str& target_, bool nextChapter_)
{
    target = target_;
    nextChapter = nextChapter_;
    exitTimer.Stop();
    pending = true;
}

void PuzzleExit::Update(unsigned dt, ModuleContainer& module)
{
    particles.Update(static_cast<int>(dt));
    if (exitTimer.Advance(dt, delay, moreThan)) pending = true;
    if (pending) TryLeave(module);
}

void PuzzleExit::TryLeave(ModuleContainer& module)
{
    VeScreenFader& fader = module.GetFader();
    // A switch under way (this one or another) fades the module out.
    if (fader.IsFading()) return;
    // With no target there is nowhere to go, so the request is dropped and left stays false.
    if (target.empty()) {
        pending = false;
        return;
    }
    if (nextChapter)
        ModuleRegistry::GetInstance().GoToModuleInNextChapter(target, fader);
    else
        module.GetNavigation().GoToModule(target, fader);
    // The fader is the only sign that the switch was accepted; if it is idle, pending stays set
    // and the next Update asks again.
    if (fader.IsFading()) {
        pending = false;
        left = true;
    }
}
