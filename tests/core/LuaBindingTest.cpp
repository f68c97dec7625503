/*
 * Checks how C++ member functions become Lua globals. BindLuaMethod ties a name to an object and a
 * member; a script run through TScript then calls it, and the arguments are converted to the
 * member's parameter types and the result back to a Lua value. Receiver records what arrives, so
 * each test can compare it with what the script passed. The last tests cover an object's end,
 * where UnbindLuaObject must run before the object is destroyed, and the quoting of names placed
 * into script text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "bwlib/script.h"
#include "core/LuaBinding.h"
#include "core/LuaQuote.h"

namespace {

// A window-like receiver with one member per argument and result kind.
class Receiver {
public:
    virtual ~Receiver() {}

    void Message(const str& m) { messages.push_back(m.std()); }
    void TakeInt(int n) { ints.push_back(n); }
    void TakeChar(char c) { chars.push_back(c); }
    void TakeUnsigned(unsigned u) { unsigneds.push_back(u); }
    // The tag travels with the value, so a failed comparison shows which Lua argument was
    // converted wrongly.
    void TakeBool(const str& tag, bool b) { bools.push_back(tag.std() + (b ? "=true" : "=false")); }
    bool NameCheck(const str& name, int index, bool isNew)
    {
        lastCheck = name.std() + "/" + std::to_string(index) + "/" + (isNew ? "new" : "old");
        return isNew;
    }
    int Count() const { return 42; }
    str Name() const { return "Amira"; }
    bool Yes() { return true; }
    void Nothing() { ++nothingCalls; }
    virtual str Kind() { return "base"; }

    std::vector<std::string> messages;
    std::vector<int> ints;
    std::vector<char> chars;
    std::vector<unsigned> unsigneds;
    std::vector<std::string> bools;
    std::string lastCheck;
    int nothingCalls = 0;
};

class Derived : public Receiver {
public:
    str Kind() override { return "derived"; }
};

class LuaBindingTest : public ::testing::Test {
protected:
    // Each test gets its own Lua state, so globals bound in one test do not reach the next.
    TScript script;
    lua_State* L() { return script.GetState(); }
    bool Run(const std::string& text) { return script.DoLuaString(text.c_str(), -1, 0); }
};

}  // namespace

TEST_F(LuaBindingTest, NumberArgumentsTruncateTowardZeroAndClamp)
{
    Receiver r;
    BindLuaMethod(L(), "TakeInt", &r, &Receiver::TakeInt);
    struct Case {
        const char* lua;
        int expected;
    };
    // Values are cut toward zero and then held to the range of int, because converting a double
    // outside that range is undefined in C++. So 1e12 gives INT_MAX, 2147483647.5 also ends there,
    // and 0/0, which is not a number, gives 0. Text counts as a number only if Lua can read it as
    // one: '12' gives 12, 'abc' gives 0.
    const Case cases[] = {
        {"2.9", 2},          {"-0.5", 0},        {"-2.9", -2},       {"7", 7},
        {"'12'", 12},        {"nil", 0},         {"'abc'", 0},       {"1e12", INT_MAX},
        {"-1e12", INT_MIN},  {"math.huge", INT_MAX}, {"-math.huge", INT_MIN}, {"0/0", 0},
        {"2147483647.5", INT_MAX},
    };
    for (const Case& c : cases) {
        r.ints.clear();
        ASSERT_TRUE(Run(std::string("TakeInt(") + c.lua + ")")) << c.lua;
        ASSERT_EQ(1u, r.ints.size()) << c.lua;
        EXPECT_EQ(c.expected, r.ints[0]) << c.lua;
    }
    // A missing argument is read like nil.
    ASSERT_TRUE(Run("TakeInt()"));
    EXPECT_EQ(0, r.ints.back());

    BindLuaMethod(L(), "TakeUnsigned", &r, &Receiver::TakeUnsigned);
    BindLuaMethod(L(), "TakeChar", &r, &Receiver::TakeChar);
    // Negative numbers stop at 0 for an unsigned parameter; they do not wrap, so -3 is not turned
    // into a huge value.
    ASSERT_TRUE(Run("TakeUnsigned(-3) TakeUnsigned(2.5) TakeUnsigned(1e20) TakeUnsigned(0/0)"));
    EXPECT_EQ((std::vector<unsigned>{0u, 2u, UINT_MAX, 0u}), r.unsigneds);
    ASSERT_TRUE(Run("TakeChar(65.7) TakeChar(string.byte('v'))"));
    EXPECT_EQ((std::vector<char>{'A', 'v'}), r.chars);
}

TEST_F(LuaBindingTest, BooleanAndStringArguments)
{
    Receiver r;
    BindLuaMethod(L(), "TakeBool", &r, &Receiver::TakeBool);
    BindLuaMethod(L(), "Message", &r, &Receiver::Message);
    BindLuaMethod(L(), "NameCheck", &r, &Receiver::NameCheck);
    // Lua's own truth rule applies: only nil and false are false, so 0 and the empty string arrive
    // as true. A missing argument counts as nil.
    ASSERT_TRUE(Run("TakeBool('nil', nil) TakeBool('false', false) TakeBool('zero', 0) "
                    "TakeBool('empty', '') TakeBool('missing')"));
    EXPECT_EQ((std::vector<std::string>{"nil=false", "false=false", "zero=true", "empty=true", "missing=false"}),
              r.bools);

    // A number arrives as its text, while a missing argument or a table arrives as an empty
    // string. The doubled backslash lets Lua make the zero byte itself; the text after it must
    // survive, so the expected string is built with its length of 3.
    ASSERT_TRUE(Run("Message(12) Message() Message({}) Message('a\\0b')"));
    EXPECT_EQ((std::vector<std::string>{"12", "", "", std::string("a\0b", 3)}), r.messages);

    // Only a name and an index: isNew reads as false.
    ASSERT_TRUE(Run("r1 = NameCheck('Bek', 2)"));
    EXPECT_EQ("Bek/2/old", r.lastCheck);
    EXPECT_FALSE(script.GetGlobalBool("r1", true));
}

TEST_F(LuaBindingTest, ResultsArePushedByKind)
{
    Receiver r;
    BindLuaMethod(L(), "Count", &r, &Receiver::Count);
    BindLuaMethod(L(), "Name", &r, &Receiver::Name);
    BindLuaMethod(L(), "Yes", &r, &Receiver::Yes);
    BindLuaMethod(L(), "Nothing", &r, &Receiver::Nothing);
    // The select call counts results: a void member must return none at all, where a returned nil
    // would count as 1.
    ASSERT_TRUE(Run("a = type(Count()) .. ':' .. Count() "
                    "b = type(Name()) .. ':' .. Name() "
                    "c = type(Yes()) "
                    "d = select('#', Nothing())"));
    EXPECT_EQ(str("number:42"), script.GetGlobalString("a"));
    EXPECT_EQ(str("string:Amira"), script.GetGlobalString("b"));
    EXPECT_EQ(str("boolean"), script.GetGlobalString("c"));
    EXPECT_EQ(0, script.GetGlobalNumber("d", -1));
    EXPECT_EQ(1, r.nothingCalls);
}

TEST_F(LuaBindingTest, VirtualMemberReachesTheOverride)
{
    Derived d;
    // The cast makes the object pointer match the class of the member pointer. The call still goes
    // through the virtual table, so Derived answers.
    BindLuaMethod(L(), "Kind", static_cast<Receiver*>(&d), &Receiver::Kind);
    ASSERT_TRUE(Run("k = Kind()"));
    EXPECT_EQ(str("derived"), script.GetGlobalString("k"));
}

TEST_F(LuaBindingTest, RebindingAndDestroyedObjects)
{
    // Held by pointer so that each receiver can be destroyed in the middle of the test while the
    // Lua state lives on.
    auto first = std::make_unique<Receiver>();
    auto second = std::make_unique<Receiver>();
    BindLuaMethod(L(), "SendGameMessage", first.get(), &Receiver::Message);
    ASSERT_TRUE(Run("SendGameMessage('one')"));
    BindLuaMethod(L(), "SendGameMessage", second.get(), &Receiver::Message);
    ASSERT_TRUE(Run("SendGameMessage('two')"));
    EXPECT_EQ((std::vector<std::string>{"one"}), first->messages);
    EXPECT_EQ((std::vector<std::string>{"two"}), second->messages);

    // The first window goes after the second took the global: its unbinding
    // leaves the second's binding alone.
    BindLuaMethod(L(), "OnlyFirst", first.get(), &Receiver::Nothing);
    UnbindLuaObject(L(), first.get());
    first.reset();
    EXPECT_TRUE(IsLuaGlobalBoundTo(L(), "SendGameMessage", second.get()));
    ASSERT_TRUE(Run("SendGameMessage('three') OnlyFirst()"));
    EXPECT_EQ((std::vector<std::string>{"two", "three"}), second->messages);

    // The last window goes: its globals stay callable and do nothing.
    Receiver* gone = second.get();
    // After the reset this pointer serves only as a value to compare with; it is not followed.
    // Unbinding comes first, since otherwise the global would still call into the destroyed
    // object.
    UnbindLuaObject(L(), gone);
    second.reset();
    EXPECT_FALSE(IsLuaGlobalBoundTo(L(), "SendGameMessage", gone));
    EXPECT_TRUE(Run("SendGameMessage('four') x = select('#', SendGameMessage('five'))"));
    EXPECT_EQ(0, script.GetGlobalNumber("x", -1));
    EXPECT_TRUE(script.HasFunction("SendGameMessage"));
}

TEST_F(LuaBindingTest, NamesReachLuaOnlyAsStrings)
{
    Receiver r;
    BindLuaMethod(L(), "SendGameMessage", &r, &Receiver::Message);
    // Several names would end the string and run an assignment to evil if they were pasted in
    // unquoted. The literal for the zero byte before 12 is split so that C++ does not read \012 as
    // one character. Lua has the same trap, as its decimal escapes take up to three digits.
    const std::vector<std::string> names = {
        "O'Brien", "x'); evil = 1; --", "back\\slash", "two\nlines", "]]", "\\'); evil = 2; --", "tab\there",
        std::string("nul\0byte", 8), std::string("nul\0" "12", 6), "\xC3\xA9l\xC3\xA8ve",
    };
    for (const std::string& name : names) {
        r.messages.clear();
        ASSERT_TRUE(script.DoLuaString(LuaCall("SendGameMessage", str(name)), -1, 0)) << name;
        ASSERT_EQ(1u, r.messages.size()) << name;
        EXPECT_EQ(name, r.messages[0]);
    }
    // Still unset, so no name was run as code.
    EXPECT_EQ(0, script.GetGlobalNumber("evil", 0));
    EXPECT_EQ(str("'it\\'s'"), LuaQuote("it's"));
}
