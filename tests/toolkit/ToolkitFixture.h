// Toolkit tests that need the running framework: a headless harness on the
// tests' own data (tests/data/toolkit) in front of the game's data and art, and
// a probe screen. The probe draws whatever the test puts in `draw` (inside a 2D
// pass) and receives every game message the toolkit sends: it is recorded in
// `messages` and handed to `onMessage` at once, as a window would get it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Harness.h"
#include "bwlib/files.h"
#include "bwlib/script.h"
#include "bwlib/window.h"
#include "core/LuaBinding.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

class ToolkitFixture : public ::testing::Test {
protected:
    class ProbeWindow : public TWindow {
    public:
        static ToolkitFixture* owner;
        static TWindow* Create() { return new ProbeWindow(); }
        void Draw() override
        {
            Render2dScope scope;
            if (owner && owner->draw) owner->draw();
        }
    };

    void SetUp() override
    {
        std::vector<std::string> roots{DUNEHOLD_TEST_DATA_DIR "/toolkit"};
        for (const std::string& r : BwHarness::DefaultDataRoots()) roots.push_back(r);
        harness.reset(new BwHarness(roots));
        VeAssetMgr::Destroy();
        VeDialogMgr::Destroy();
        ProbeWindow::owner = this;
        harness->Manager()->AddWindowType("ToolkitProbe", &ProbeWindow::Create);
        ASSERT_TRUE(harness->RunLua("DoModal('Layouts/probe.lua')"));
        harness->Advance(16);
        ASSERT_EQ("probe", harness->TopName());
        BindLuaMethod(harness->Script()->GetState(), "SendGameMessage", this, &ToolkitFixture::OnGameMessage);
    }

    void TearDown() override
    {
        if (harness && harness->Script()) UnbindLuaObject(harness->Script()->GetState(), this);
        ProbeWindow::owner = nullptr;
        VeDialogMgr::Destroy();
        VeCursorMgr::GetInstance()->ClearObject();
        VeAssetMgr::Destroy();
        harness.reset();
    }

    void OnGameMessage(str message)
    {
        messages.push_back(message);
        if (onMessage) onMessage(message);
    }

    int Count(const str& message) const
    {
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }

    // The frame as it is now.
    unsigned Pixel(int x, int y) { return harness->Pixel(x, y); }

    std::unique_ptr<BwHarness> harness;
    std::function<void()> draw;
    std::function<void(const str&)> onMessage;
    std::vector<str> messages;
};

inline ToolkitFixture* ToolkitFixture::ProbeWindow::owner = nullptr;
