#include "TestWindows.h"

#include "bwlib/script.h"

std::vector<std::string> gProbeLog;
int gProbeAlive = 0;

namespace {

// Runs Lua from inside its own Init while the layout file is still running.
class Reenter : public TWindow {
public:
    static TWindow* Create() { return new Reenter(); }
    void Init(TWindowStyle&) override {
        TWindowManager::GetInstance()->GetScript()->DoLuaString("innerValue = 41 + 1", -1, 0);
    }
};

}  // namespace

void RegisterTestWindows(TWindowManager* wm) {
    wm->AddWindowType("Probe", &Probe::Create);
    wm->AddWindowType("SelfSwap", &SelfSwap::Create);
    wm->AddWindowType("Listener", &Listener::Create);
    wm->AddWindowType("Reenter", &Reenter::Create);
}
