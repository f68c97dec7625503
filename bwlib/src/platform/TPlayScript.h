// A --play script: timed input for a run on the virtual clock. A file is read
// and checked whole before the game starts; standard input ("--play -") is read
// a command at a time as the game needs one, so a test can answer what the game
// shows ("look") with its next input. The platform's GetEvent asks it for input
// whenever no event waits and no frame is due.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "bwlib/event.h"
#include "bwlib/str.h"

class TPlatform;

class TPlayScript {
public:
    // Reads and checks a script. Null on failure, with "FILE:LINE: why" in error.
    static std::unique_ptr<TPlayScript> Load(const std::string& path, std::string& error);
    // The same from text (name is used in messages).
    static std::unique_ptr<TPlayScript> Parse(const std::string& text, const std::string& name, std::string& error);
    // A script read from in as it is needed; a bad line ends the run with code 2.
    static std::unique_ptr<TPlayScript> FromStream(std::istream& in, const std::string& name);

    // Runs commands until one has to wait for the clock. Returns the clock time it
    // waits for (now when it posted events or has finished).
    unsigned Step(TPlatform& platform);
    bool IsFinished() const { return mFinished; }

private:
    struct Command {
        enum Kind { kPost, kWait, kScreenshot, kExpectTop, kExpectWindow, kQuit, kLook, kEcho } kind = kPost;
        TEvent event;
        unsigned ms = 0;
        std::string text;
        int line = 0;
    };
    TPlayScript() {}
    void Fail(TPlatform& platform, const Command& c, const std::string& why);
    // Appends the commands of one line; false with "NAME:LINE: why" in error.
    bool ParseLine(std::string line, std::string& error);
    // Reads lines from the stream until one gives a command or the input ends.
    bool ReadMore(std::string& error);

    std::string mName;
    std::vector<Command> mCommands;
    size_t mNext = 0;
    unsigned mWaitUntil = 0;
    bool mWaiting = false;
    bool mFinished = false;
    std::istream* mStream = nullptr;
    int mLinesRead = 0;
};
