// A booted game for the widget tests: the widget fixtures first, then the
// game's data and art; game messages are recorded, and a full-screen host
// window draws whatever the test gives it.
#pragma once

#include <functional>

#include "Harness.h"
#include "bwlib/render.h"
#include "bwlib/script.h"
#include "bwlib/window.h"

class WidgetHost : public TWindow {
public:
    static TWindow* Create() { return new WidgetHost; }
    void Draw() override
    {
        if (!draw) return;
        bool began = TRenderer::Begin2d();
        draw();
        if (began) TRenderer::End2d();
    }
    std::function<void()> draw;
};

inline std::vector<std::string> WidgetDataRoots()
{
    std::vector<std::string> roots = {DUNEHOLD_TEST_DATA_DIR "/widgets"};
    for (const std::string& r : BwHarness::DefaultDataRoots()) roots.push_back(r);
    return roots;
}

class WidgetHarness : public BwHarness {
public:
    WidgetHarness() : BwHarness(WidgetDataRoots())
    {
        RunLua("gameMessages = ''\n"
               "function SendGameMessage(m) gameMessages = gameMessages .. m .. '|' end");
        Manager()->AddWindowType("WidgetHost", &WidgetHost::Create);
    }

    // Every game message sent so far, each followed by "|".
    std::string Messages() const { return Script()->GetGlobalString("gameMessages").std(); }

    // Opens the host screen and has it draw with f.
    WidgetHost* Host(const std::function<void()>& f)
    {
        RunLua("DoModal('Layouts/host.lua')");
        WidgetHost* host = dynamic_cast<WidgetHost*>(Find("host"));
        if (host) host->draw = f;
        return host;
    }
};
