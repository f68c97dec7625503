// Plays the real program headless the way a player does: it sends input a
// command at a time ("--play -"), asks what the screen shows ("look") and
// decides the next input from the answer. Everything sent is also written to a
// plain play script, which replays the same run ("--play FILE"): the game's
// clock runs only by the waits, so the run repeats exactly.
//
// A step that cannot go on (the game ended, a window that never came) throws
// Stuck; the test reports it with the game's last output.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace play {

namespace fs = std::filesystem;

struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game the current Player runs (-1 when none), for a test that kills it at
// a moment of its choosing. The lock keeps a kill from reaching a game that
// has been waited for (its number could be another process's by then).
struct LiveGame {
    std::mutex lock;
    pid_t pid = -1;
    // Kills the running game, if any; true when one was killed.
    bool Kill()
    {
        std::lock_guard<std::mutex> hold(lock);
        return pid > 0 && ::kill(pid, SIGKILL) == 0;
    }
};
inline LiveGame& TheLiveGame()
{
    static LiveGame game;
    return game;
}

struct Point {
    int x = -1, y = -1;
    bool Valid() const { return x >= 0 && y >= 0; }
};

// "name@x,y" (the name may carry ":kind").
struct Spot {
    std::string name, kind;
    Point at;
};

// A word of a "look" line back to the name it stands for (%XX marks).
inline std::string Unword(const std::string& word)
{
    std::string name;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 2 < word.size()) {
            name += static_cast<char>(std::stoi(word.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            name += word[i];
        }
    }
    return name;
}

// One answer of "look": the top modal window and what each window told.
struct Look {
    std::string top;
    std::vector<std::pair<std::string, std::string>> lines;  // window, what it shows

    // The value of key=... in the first line that has it ("" when none).
    std::string Get(const std::string& key) const
    {
        for (const auto& line : lines) {
            std::istringstream words(line.second);
            for (std::string w; words >> w;)
                if (w.compare(0, key.size() + 1, key + "=") == 0) return w.substr(key.size() + 1);
        }
        return "";
    }
    int Number(const std::string& key) const { return std::atoi(Get(key).c_str()); }
    // A list value "a@1,2;b:kind@3,4" as spots ("-" is none).
    std::vector<Spot> Spots(const std::string& key) const
    {
        std::vector<Spot> spots;
        std::string list = Get(key);
        if (list.empty() || list == "-") return spots;
        std::istringstream items(list);
        for (std::string item; std::getline(items, item, ';');) {
            Spot s;
            const size_t at = item.rfind('@');
            s.name = item.substr(0, at);
            if (at != std::string::npos) std::sscanf(item.c_str() + at + 1, "%d,%d", &s.at.x, &s.at.y);
            const size_t colon = s.name.find(':');
            if (colon != std::string::npos) {
                s.kind = s.name.substr(colon + 1);
                s.name.erase(colon);
            }
            s.name = Unword(s.name);
            spots.push_back(s);
        }
        return spots;
    }
    // The spot of that name in the list, or an invalid one.
    Point SpotOf(const std::string& key, const std::string& name) const
    {
        for (const Spot& s : Spots(key))
            if (s.name == name) return s.at;
        return {};
    }
    bool Has(const std::string& key, const std::string& name) const { return SpotOf(key, name).Valid(); }
    // A chat bubble is open.
    bool Bubble() const { return !Get("bubble").empty(); }
    std::string Text() const
    {
        std::string t = "top " + top + "\n";
        for (const auto& line : lines) t += line.first + " " + line.second + "\n";
        return t;
    }
};

class Player {
public:
    // Starts the game on home (its working folder, so shots land in home's
    // folders as the script names them). The script sent is kept in transcript,
    // the game's standard error beside it (transcript + ".log").
    Player(const std::string& home, const std::string& transcript, const std::vector<std::string>& dataRoots = {})
        : home(home), log(transcript + ".log"), script(transcript)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw Stuck("no pipes");
        std::vector<std::string> args = {DUNEHOLD_BINARY, "--headless", "--home", home, "--play", "-"};
        for (const std::string& root : dataRoots) args.insert(args.end(), {"--data", root});
        if (!dataRoots.empty()) args.insert(args.end(), {"--data", DUNEHOLD_DATA_DIR});
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            FILE* err = std::freopen(log.c_str(), "w", stderr);
            (void)err;
            if (chdir(home.c_str()) != 0) _exit(127);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(&a[0]);
            argv.push_back(nullptr);
            execv(DUNEHOLD_BINARY, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        signal(SIGPIPE, SIG_IGN);
        {
            std::lock_guard<std::mutex> hold(TheLiveGame().lock);
            TheLiveGame().pid = pid;
        }
        toGame = fdopen(in[1], "w");
        fromGame = fdopen(out[0], "r");
    }
    ~Player()
    {
        if (pid > 0) End();
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // ---- input ----
    Player& Send(const std::string& line)
    {
        script << line << "\n";
        if (!toGame || std::fputs((line + "\n").c_str(), toGame) < 0) throw Stuck("the game has ended: " + line);
        return *this;
    }
    Player& Note(const std::string& comment) { return Send("# " + comment); }
    Player& Wait(int ms)
    {
        if (ms <= 0) return *this;
        clock += ms;
        return Send("wait " + std::to_string(ms));
    }
    Player& Move(Point p) { return Send("move " + Xy(p)); }
    // The pointer first rests on the place (as a hand does), then the click.
    Player& Click(Point p, int after = 300)
    {
        if (!p.Valid()) throw Stuck("a click at no place; the screen showed:\n" + last.Text());
        Move(p).Wait(100);
        Send("click " + Xy(p));
        clock += 50;
        return Wait(after);
    }
    Player& Key(const std::string& key, int after = 300)
    {
        Send("key " + key);
        return Wait(after);
    }
    Player& Type(const std::string& text, int after = 300)
    {
        Send("type " + text);
        clock += 50 * static_cast<int>(text.size());
        return Wait(after);
    }
    Player& Close() { return Send("close"); }
    Player& Shot(const std::string& name)
    {
        shots.push_back(name);
        return Send("screenshot " + (fs::path(home) / "shots" / (name + ".png")).string());
    }

    // ---- what the screen shows ----
    Look See()
    {
        Send("look");
        std::fflush(toGame);
        Look look;
        char buffer[65536];
        bool started = false;
        while (std::fgets(buffer, sizeof buffer, fromGame)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            if (line.compare(0, 9, "look top ") == 0) {
                look = Look();
                look.top = line.substr(9);
                started = true;
            } else if (started && line == "look end") {
                // The transcript notes what was seen whenever it changed.
                const std::string seen = look.Text();
                if (seen != last.Text()) {
                    std::istringstream lines(seen);
                    for (std::string l; std::getline(lines, l);) script << "#| " << l << "\n";
                }
                last = look;
                return look;
            } else if (started && line.compare(0, 5, "look ") == 0) {
                const size_t space = line.find(' ', 5);
                look.lines.push_back({line.substr(5, space - 5), space == std::string::npos ? "" : line.substr(space + 1)});
            }
        }
        throw Stuck("the game ended while it was asked what it shows");
    }
    std::string Top() { return See().top; }
    // Waits in steps until the top modal window is name; throws after maxMs.
    Look WaitFor(const std::string& name, int maxMs = 15000, int step = 250)
    {
        for (int waited = 0;; waited += step) {
            Look look = See();
            if (look.top == name) return look;
            if (waited >= maxMs)
                throw Stuck("waited " + std::to_string(maxMs) + " ms for " + name + "; the screen shows:\n" + look.Text());
            Wait(step);
        }
    }
    // Waits until the top modal window is no longer name.
    Look WaitWhile(const std::string& name, int maxMs = 15000, int step = 250)
    {
        for (int waited = 0;; waited += step) {
            Look look = See();
            if (look.top != name) return look;
            if (waited >= maxMs) throw Stuck("waited " + std::to_string(maxMs) + " ms to leave " + name);
            Wait(step);
        }
    }
    const Look& Last() const { return last; }

    // Ends the input and waits for the game; its exit code.
    int End()
    {
        if (toGame) std::fclose(toGame);
        toGame = nullptr;
        if (fromGame) {
            char buffer[4096];
            while (std::fgets(buffer, sizeof buffer, fromGame)) {
            }
            std::fclose(fromGame);
        }
        fromGame = nullptr;
        int status = 0;
        {
            std::lock_guard<std::mutex> hold(TheLiveGame().lock);
            if (TheLiveGame().pid == pid) TheLiveGame().pid = -1;
        }
        if (pid > 0) waitpid(pid, &status, 0);
        pid = -1;
        script.flush();
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        // A sanitizer's report fails the run even when the game went on.
        if (code == 0 && Log(std::string::npos).find("runtime error:") != std::string::npos) return 99;
        return code;
    }
    // The game's standard error so far (its last lines are enough for a report).
    std::string Log(size_t tail = 4000) const
    {
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > tail ? text.substr(text.size() - tail) : text;
    }

    // The game's clock since the start, in ms (the waits sent).
    long long Clock() const { return clock; }
    const std::vector<std::string>& Shots() const { return shots; }
    const std::string& Home() const { return home; }
    pid_t Pid() const { return pid; }

    static std::string Xy(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

    // How this player plays: whether scarabs are picked up on the way.
    bool takeScarabs = true;

private:
    std::string home, log;
    std::ofstream script;
    pid_t pid = -1;
    FILE* toGame = nullptr;
    FILE* fromGame = nullptr;
    long long clock = 0;
    Look last;
    std::vector<std::string> shots;
};

// A run's own folder under <build>/game-run/, emptied: the home of the games it
// plays, their play scripts and screenshots.
inline fs::path FreshRunDir(const std::string& name)
{
    fs::path dir = fs::path(DUNEHOLD_GEN_DIR).parent_path() / "game-run" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "shots");
    return dir;
}

}  // namespace play
