// The --play format: one command a line, "#" starts a comment, coordinates in
// game pixels, times in ms of the game's clock. Compound commands (click, key,
// ctrl, type) are expanded into single events and waits when the script is read.
#include "platform/TPlayScript.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "backend/Display.h"
#include "core/Utf8.h"
#include "bwlib/platform.h"
#include "bwlib/window.h"

namespace {

// Accepts a decimal number only if it fills the whole string and lies in lo to hi, both included.
// On false, out keeps its old value.
bool ParseInt(const std::string& s, long lo, long hi, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // The check of end refuses trailing text: for "12px" parsing stops at the p.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Named keys; a single character stands for itself.
bool KeyCode(const std::string& name, int& code, bool& printable) {
    // Names must match exactly, case included. Space needs a name because arguments are split at
    // blanks, so a bare blank could not be given as a key.
    static const struct { const char* name; int code; } kNames[] = {
        {"Escape", TEvent::kEscape}, {"Enter", TEvent::kEnter}, {"Backspace", TEvent::kBackspace},
        {"Tab", TEvent::kTab},       {"Left", TEvent::kLeft},   {"Right", TEvent::kRight},
        {"Up", TEvent::kUp},         {"Down", TEvent::kDown},   {"Delete", TEvent::kDelete},
        {"Home", TEvent::kHome},     {"End", TEvent::kEnd},     {"Space", ' '}};
    for (const auto& k : kNames)
        if (name == k.name) {
            code = k.code;
            // Of the named keys only Space produces a character; the others send just the key
            // events.
            printable = code == ' ';
            return true;
        }
    // Visible ASCII, codes 33 to 126. The casts keep bytes above 127 from turning negative where
    // char is signed.
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) > 32 && static_cast<unsigned char>(name[0]) < 127) {
        code = static_cast<unsigned char>(name[0]);
        printable = true;
        return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<TPlayScript> TPlayScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) {
        error = path + ": cannot read the play script";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// The first bad line drops the whole script. Empty text is a valid script, which quits at its
// first Step. mStream stays null here, and that tells Step there is nothing more to read.
std::unique_ptr<TPlayScript> TPlayScript::Parse(const std::string& text, const std::string& name, std::string& error) {
    std::unique_ptr<TPlayScript> script(new TPlayScript());
    script->mName = name;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (!script->ParseLine(line, error)) return nullptr;
    return script;
}

std::unique_ptr<TPlayScript> TPlayScript::FromStream(std::istream& in, const std::string& name) {
    std::unique_ptr<TPlayScript> script(new TPlayScript());
    script->mName = name;
    // Nothing is read yet, and only the address is kept: the stream must outlive the script.
    script->mStream = &in;
    return script;
}

bool TPlayScript::ReadMore(std::string& error) {
    std::string line;
    const size_t before = mCommands.size();
    // Blank and comment lines add no command, so reading goes on past them. getline blocks until a
    // line arrives, and the game stands still meanwhile.
    while (mCommands.size() == before && std::getline(*mStream, line))
        if (!ParseLine(line, error)) return false;
    if (mCommands.size() == before) mStream = nullptr;  // the end of the input
    return true;
}

// Takes the line by value because the comment and the line end are cut off in place. Commands are
// only appended, never run, so one line may add several.
bool TPlayScript::ParseLine(std::string line, std::string& error) {
    TPlayScript* script = this;
    const std::string& name = mName;
    // Counted before anything is skipped, so blank and comment lines count too and messages give
    // the line as an editor shows it.
    const int number = ++mLinesRead;
    auto bad = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    {
        // A "#" starts a comment anywhere, also inside the text of type or echo and as the
        // argument of key, so none of these can contain one.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string cmd;
        if (!(words >> cmd)) return true;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        // The rest of the line after the command, for texts with blanks.
        std::string rest;
        {
            // Only blanks precede the command, so the first match is the command itself. For "echo
            // two  words " args holds two words, while rest is "two  words": inner blanks stay,
            // outer ones go.
            size_t at = line.find(cmd) + cmd.size();
            size_t start = line.find_first_not_of(" \t", at);
            if (start != std::string::npos) {
                rest = line.substr(start);
                size_t end = rest.find_last_not_of(" \t");
                rest.erase(end + 1);
            }
        }
        // The template for whatever this line adds: post and wait copy it, so each expanded
        // command keeps the line number that messages need.
        Command c;
        c.line = number;
        auto post = [&](const TEvent& e) {
            Command p = c;
            p.kind = Command::kPost;
            p.event = e;
            script->mCommands.push_back(p);
        };
        auto wait = [&](unsigned ms) {
            Command w = c;
            w.kind = Command::kWait;
            w.ms = ms;
            script->mCommands.push_back(w);
        };
        auto point = [&](TPoint& p) {
            long x = 0, y = 0;
            // Both ends count: x runs from 0 to 799 and y from 0 to 599, the pixels of the game
            // picture.
            if (args.size() != 2 || !ParseInt(args[0], 0, 799, x) || !ParseInt(args[1], 0, 599, y)) return false;
            p = TPoint(static_cast<int>(x), static_cast<int>(y));
            return true;
        };
        auto mouse = [&](int type, const TPoint& p) {
            TEvent e(type);
            e.mPoint = p;
            post(e);
        };
        if (cmd == "wait") {
            long ms = 0;
            // At most one day, 86400000 ms. That stays far below half the range of a 32-bit clock,
            // which the signed comparison in Step relies on.
            if (args.size() != 1 || !ParseInt(args[0], 0, 24L * 3600 * 1000, ms)) return bad("wait needs milliseconds");
            wait(static_cast<unsigned>(ms));
        } else if (cmd == "move" || cmd == "down" || cmd == "up" || cmd == "click") {
            TPoint p;
            if (!point(p)) return bad(cmd + " needs x y inside 800 x 600");
            if (cmd == "move") mouse(TEvent::kMouseMove, p);
            else if (cmd == "down") mouse(TEvent::kMouseDown, p);
            else if (cmd == "up") mouse(TEvent::kMouseUp, p);
            else {
                // A click becomes four commands. Reached at 1000, it moves and presses there, and
                // the release follows no earlier than 1050, so frames can run while the button is
                // down.
                mouse(TEvent::kMouseMove, p);
                mouse(TEvent::kMouseDown, p);
                wait(50);
                mouse(TEvent::kMouseUp, p);
            }
        } else if (cmd == "rclick") {
            // The right button, as the display reports it: down, 50 ms, up.
            TPoint p;
            if (!point(p)) return bad(cmd + " needs x y inside 800 x 600");
            mouse(TEvent::kMouseMove, p);
            // The right button has no event types of its own here: both halves are kExtendedMouse,
            // told apart by mCode. The release is a copy of the press, so it keeps the same point.
            TEvent down(TEvent::kExtendedMouse);
            down.mPoint = p;
            down.mCode = TPlatform::kRightMouseDown;
            post(down);
            wait(50);
            TEvent up = down;
            up.mCode = TPlatform::kRightMouseUp;
            post(up);
        } else if (cmd == "key" || cmd == "ctrl") {
            int code = 0;
            bool printable = false;
            if (args.size() != 1 || !KeyCode(args[0], code, printable)) return bad("unknown key \"" + rest + "\"");
            unsigned mods = cmd == "ctrl" ? TEvent::kControl : 0;
            post(TEvent(TEvent::kKeyDown, code, mods));
            // The character goes between press and release, and only without Ctrl: "key a" posts
            // three events, "ctrl a" and "key Left" two.
            if (printable && !mods) post(TEvent(TEvent::kChar, code));
            post(TEvent(TEvent::kKeyUp, code, mods));
        } else if (cmd == "type") {
            if (rest.empty()) return bad("type needs a text");
            // The text is UTF-8: one character each time; a key is pressed for ASCII ones.
            for (int code : Utf8::Decode(rest)) {
                if (code < 0x80) post(TEvent(TEvent::kKeyDown, code));
                post(TEvent(TEvent::kChar, code));
                if (code < 0x80) post(TEvent(TEvent::kKeyUp, code));
                // The pause follows each character, so a text of ten takes at least 500 ms of the
                // game's clock.
                wait(50);
            }
        } else if (cmd == "focus") {
            if (args.size() != 1 || (args[0] != "lost" && args[0] != "gained")) return bad("focus lost or focus gained");
            // PopEvent reads this code into mFocused, so a script can try out how the game behaves
            // in the background.
            post(TEvent(TEvent::kActivate, args[0] == "gained" ? 1 : 0));
        } else if (cmd == "screenshot" || cmd == "expect-top" || cmd == "expect-window") {
            if (args.size() != 1) return bad(cmd + " needs one name");
            c.kind = cmd == "screenshot" ? Command::kScreenshot
                     : cmd == "expect-top" ? Command::kExpectTop : Command::kExpectWindow;
            c.text = args[0];
            script->mCommands.push_back(c);
        } else if (cmd == "close") {
            if (!args.empty()) return bad("close takes nothing");
            post(TEvent(TEvent::kCloseRequest));
        } else if (cmd == "quit") {
            if (!args.empty()) return bad("quit takes nothing");
            c.kind = Command::kQuit;
            script->mCommands.push_back(c);
        } else if (cmd == "look") {
            if (!args.empty()) return bad("look takes nothing");
            c.kind = Command::kLook;
            script->mCommands.push_back(c);
        } else if (cmd == "echo") {
            // The text may be empty; the command then prints an empty line.
            c.kind = Command::kEcho;
            c.text = rest;
            script->mCommands.push_back(c);
        } else {
            return bad("unknown command \"" + cmd + "\"");
        }
    }
    return true;
}

// What the screen shows, for a script that reads the game's output: the top
// modal window, then every window under it that tells what it shows.
static void Look(TWindow* window, std::ostream& out) {
    // A window with nothing to tell gets no line, but its children are still visited.
    const std::string told = window->Describe();
    if (!told.empty()) out << "look " << window->GetName().std() << " " << told << "\n";
    // A modal or detached child is left out together with everything below it.
    for (TWindow* child : window->GetChildren())
        if (!child->IsModal() && child->IsAttached()) Look(child, out);
}

// Ends the run with code 3, where a bad script line gives 2. It only posts the quit and marks the
// script finished, so the caller must still return from Step itself.
void TPlayScript::Fail(TPlatform& platform, const Command& c, const std::string& why) {
    std::cerr << mName << ":" << c.line << ": " << why << std::endl;
    platform.SetExitCode(3);
    platform.PostEvent(TEvent(TEvent::kQuit));
    mFinished = true;
}

// Runs commands in a loop until one posts an event, a wait is still open or the script ends.
// GetEvent calls it only when the queue is empty, so the game has taken each posted event before
// the next command runs.
unsigned TPlayScript::Step(TPlatform& platform) {
    for (;;) {
        unsigned now = platform.Timer();
        if (mFinished) return now;
        if (mWaiting) {
            // Frames may come due before this time, so Step can be called several times during one
            // wait; mWaiting makes it carry on where it was.
            if (static_cast<int>(now - mWaitUntil) < 0) return mWaitUntil;
            mWaiting = false;
        }
        if (mNext >= mCommands.size() && mStream) {
            // A script read as it comes: wait for its next command. The ones
            // run are not kept, so a long session holds only the next line's.
            mCommands.clear();
            // The index must go back to zero with the cleared list, or the newly read commands
            // would be passed over.
            mNext = 0;
            std::string error;
            if (!ReadMore(error)) {
                std::cerr << error << std::endl;
                platform.SetExitCode(2);
                platform.PostEvent(TEvent(TEvent::kQuit));
                mFinished = true;
                return now;
            }
            // Back to the top: either there are new commands now, or mStream has become null and
            // the next round takes the end-of-script branch.
            continue;
        }
        if (mNext >= mCommands.size()) {
            // The end of the script quits as "quit" does.
            platform.PostEvent(TEvent(TEvent::kQuit));
            mFinished = true;
            return now;
        }
        // Moved on before the command runs, so after a return the next Step starts with the
        // following one. The reference stays good because the list is cleared only in a later
        // round.
        const Command& c = mCommands[mNext++];
        TWindowManager* wm = platform.GetWindowManager();
        switch (c.kind) {
            case Command::kPost:
                platform.PostEvent(c.event);
                // One event per call: the game handles it before a following expect or look
                // examines the windows.
                return now;
            case Command::kWait:
                // Counted from the moment the command is reached, not from the start of the
                // script: "wait 300" reached at 1200 lasts until 1500. "wait 0" passes in the next
                // round without a pause.
                mWaitUntil = now + c.ms;
                mWaiting = true;
                break;
            case Command::kScreenshot: {
                // A replay may have skipped drawing until now, so the picture must be brought up
                // to date before it is saved.
                platform.Redraw();
                Display* display = platform.GetDisplay();  // it makes the folders
                // A failed save is only reported: the script goes on and the exit code does not
                // change.
                if (!display || !display->SaveScreenshot(c.text))
                    std::cerr << mName << ":" << c.line << ": could not save " << c.text << std::endl;
                break;
            }
            case Command::kExpectTop: {
                str top = wm->GetTopModalWindow()->GetName();
                if (top != str(c.text)) {
                    Fail(platform, c, "expected the top modal window \"" + c.text + "\", found \"" + top.std() + "\"");
                    return now;
                }
                break;
            }
            case Command::kExpectWindow:
                // Looks under the top modal window only; a window that exists elsewhere does not
                // satisfy the check.
                if (!wm->GetTopModalWindow()->GetChildWindow(str(c.text), -1)) {
                    Fail(platform, c, "no window \"" + c.text + "\" under the top modal window \"" +
                                          wm->GetTopModalWindow()->GetName().std() + "\"");
                    return now;
                }
                break;
            case Command::kQuit:
                platform.PostEvent(TEvent(TEvent::kQuit));
                mFinished = true;
                return now;
            case Command::kLook: {
                // Draw first, so whatever the windows do while drawing has happened before they
                // are asked to describe themselves.
                platform.Redraw();
                TWindow* top = wm->GetTopModalWindow();
                std::cout << "look top " << top->GetName().std() << "\n";
                Look(top, std::cout);
                // The closing line tells a reader that the answer is complete, and endl flushes
                // it. Without the flush a program on a pipe could wait for the answer while the
                // game waits for its next command.
                std::cout << "look end" << std::endl;
                break;
            }
            case Command::kEcho:
                std::cout << c.text << std::endl;
                break;
        }
    }
}
