// The Lua host: synchronous and re-entrant runs, errors that never end the game.
#include <gtest/gtest.h>

#include "Harness.h"
#include "core/LuaBinding.h"
#include "bwlib/script.h"
#include "bwlib/window.h"

namespace {

// Runs Lua of its own from inside its Init, while the layout file that made it
// is still running.
class Reenter : public TWindow {
public:
    static TWindow* Create() { return new Reenter(); }
    void Init(TWindowStyle&) override {
        TWindowManager::GetInstance()->GetScript()->DoLuaString("innerValue = 41 + 1", -1, 0);
    }
};

// A screen that takes the game messages, as the game's screens do, and swaps
// itself away when told to, then goes on using itself.
class Messenger : public TWindow {
public:
    static TWindow* Create() { return new Messenger(); }
    ~Messenger() override {
        *Destroyed() = true;
        if (TWindowManager* wm = TWindowManager::GetInstance()) UnbindLuaObject(wm->GetScript()->GetState(), this);
    }
    void Init(TWindowStyle&) override {
        BindLuaMethod(TWindowManager::GetInstance()->GetScript()->GetState(), "SendGameMessage", this,
                      &Messenger::OnGameMessage);
    }
    void OnGameMessage(str message) {
        if (message != "swap") return;
        TWindowManager::GetInstance()->GetScript()->DoLuaString("SwapToModal('other.lua')", -1, 0);
        handled = message;  // still this window's memory
        *AliveAfterSwap() = !*Destroyed();
    }
    static bool* Destroyed() { static bool b = false; return &b; }
    static bool* AliveAfterSwap() { static bool b = false; return &b; }
    str handled;
};

class ScriptTest : public ::testing::Test {
protected:
    ScriptTest() : h({DUNEHOLD_TEST_DATA_DIR "/bwlib/script"}) {
        h.Manager()->AddWindowType("Reenter", &Reenter::Create);
        h.Manager()->AddWindowType("Messenger", &Messenger::Create);
        *Messenger::Destroyed() = false;
        *Messenger::AliveAfterSwap() = false;
    }
    TScript* lua() { return h.Script(); }
    BwHarness h;
};

TEST_F(ScriptTest, DoLuaStringIsReentrant) {
    // Lua -> DoModal (C++) -> layout file (Lua) -> window Init (C++) -> DoLuaString (Lua),
    // and the outer chunk carries on with its own locals intact.
    ASSERT_TRUE(lua()->DoLuaString("local before = 7 DoModal('reenter.lua') result = before + innerValue + innerDone",
                                   -1, 0));
    EXPECT_EQ(lua()->GetGlobalNumber("result"), 50);
    EXPECT_EQ(h.TopName(), "reenter");
}

TEST_F(ScriptTest, AGameMessageFromOutsideAnyHandlerMaySwapTheReceiverAway) {
    // The way the game's loop sends messages: plain Lua text, no window callback around it.
    ASSERT_TRUE(lua()->DoLuaString("DoModal('messenger.lua')", -1, 0));
    ASSERT_EQ(h.TopName(), "messenger");
    ASSERT_TRUE(lua()->DoLuaString("SendGameMessage('swap')", -1, 0));
    EXPECT_TRUE(*Messenger::AliveAfterSwap()) << "deleted while its handler ran";
    EXPECT_TRUE(*Messenger::Destroyed()) << "deleted once the Lua run returned";
    EXPECT_EQ(h.TopName(), "other");
    // Its global was unbound with it: a late message reaches nothing.
    EXPECT_TRUE(lua()->DoLuaString("SendGameMessage('swap')", -1, 0));
    EXPECT_EQ(h.TopName(), "other");
}

TEST_F(ScriptTest, ErrorsAreReportedAndTheStateStaysUsable) {
    const char* bad[] = {
        "this is not lua",          // syntax
        "local t = nil; t.x = 1",   // runtime
        "error({code = 3})",        // an error value that is not a string
        "undefinedFunction()",
        "DoModal('reenter.lua') error('after a nested run')",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(lua()->DoLuaString(text, -1, 0)) << text;
        EXPECT_FALSE(lua()->GetLastError().empty()) << text;
        ASSERT_TRUE(lua()->DoLuaString("afterError = (afterError or 0) + 1", -1, 0)) << text;
        EXPECT_TRUE(lua()->GetLastError().empty());
    }
    EXPECT_EQ(lua()->GetGlobalNumber("afterError"), 5);
}

TEST_F(ScriptTest, AFailingButtonCommandDoesNotStopTheGame) {
    ASSERT_TRUE(lua()->DoLuaString("DoModal('clicky.lua')", -1, 0));
    h.Click(50, 50);
    h.Click(250, 50);
    h.Click(50, 50);
    h.Click(250, 50);
    h.Advance(100);
    EXPECT_EQ(lua()->GetGlobalNumber("goodClicks"), 2);
    EXPECT_EQ(h.TopName(), "clicky");
}

TEST_F(ScriptTest, LengthLimitsTheTextRun) {
    ASSERT_TRUE(lua()->DoLuaString("a = 1; b = 2", 5, 0));
    EXPECT_EQ(lua()->GetGlobalNumber("a"), 1);
    EXPECT_EQ(lua()->GetGlobalNumber("b", -1), -1);
    ASSERT_TRUE(lua()->DoLuaString("c = 3", 100, 0));
    EXPECT_EQ(lua()->GetGlobalNumber("c"), 3);
}

TEST_F(ScriptTest, RunScriptFindsFilesInAnyLetterCase) {
    EXPECT_TRUE(lua()->RunScript("scripts/COUNTER.lua"));
    EXPECT_TRUE(lua()->RunScript("Scripts/Counter.lua"));
    EXPECT_EQ(lua()->GetGlobalNumber("counterLoaded"), 2);
    EXPECT_FALSE(lua()->RunScript("Scripts/Missing.lua"));
    EXPECT_FALSE(lua()->GetLastError().empty());
}

TEST_F(ScriptTest, GlobalHelpersReadAndWrite) {
    lua()->SetGlobalString("name", "it's \"quoted\"");
    lua()->SetGlobalNumber("n", 2.5);
    ASSERT_TRUE(lua()->DoLuaString("copy = name .. '!' flag = n > 2 function f() end", -1, 0));
    EXPECT_EQ(lua()->GetGlobalString("copy"), "it's \"quoted\"!");
    EXPECT_TRUE(lua()->GetGlobalBool("flag"));
    EXPECT_TRUE(lua()->HasFunction("f"));
    EXPECT_FALSE(lua()->HasFunction("copy"));
    EXPECT_EQ(lua()->GetGlobalString("missing", "dflt"), "dflt");
}

}  // namespace
