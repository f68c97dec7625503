/*
 * Holds the shared probe log and live count, and ties type names to factories.
 */
#include "TestWindows.h"

std::vector<std::string> gProbeLog;
int gProbeAlive = 0;

void RegisterTestWindows(TWindowManager* wm) {
    wm->AddWindowType("Probe", &Probe::Create);
    wm->AddWindowType("SelfSwap", &SelfSwap::Create);
    wm->AddWindowType("Listener", &Listener::Create);
}
