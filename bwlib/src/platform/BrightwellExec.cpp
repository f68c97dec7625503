// The framework's process entry: options, paths, the display, the platform, Main.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "backend/Display.h"
#include "bwlib/files.h"
#include "bwlib/platform.h"
#include "bwlib/sound.h"
#include "platform/TPlayScript.h"

namespace {

struct Options {
    std::vector<std::string> dataRoots;
    std::string home;
    bool headless = false;
    std::string playFile;
    str rest;  // the command line left for Main
};

// False (with the reason on standard error) for an option without its value.
bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i] ? argv[i] : "";
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || !argv[i + 1]) {
                std::cerr << a << " needs a value" << std::endl;
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--data") {
            std::string dir;
            if (!value(dir)) return false;
            o.dataRoots.push_back(dir);
        } else if (a == "--home") {
            if (!value(o.home)) return false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--play") {
            if (!value(o.playFile)) return false;
        } else {
            if (!o.rest.empty()) o.rest += " ";
            o.rest += str(a);
        }
    }
    return true;
}

// A bad option or play script, or a failed expect, must reach the shell even
// when the caller drops the returned code: the process ends here with it.
int Finish(int code) {
    if (code != 0) {
        std::cout.flush();
        std::cerr.flush();
        std::exit(code);
    }
    return code;
}

template <typename MainFunction>
int Exec(int argc, char** argv, MainFunction main) {
    // From the start, so a signal during start-up still ends the game through its quit.
    BwInstallQuitSignals();
    Options options;
    if (!ParseOptions(argc, argv, options)) return Finish(2);

    // A play script is checked whole before anything runs.
    std::unique_ptr<TPlayScript> play;
    if (!options.playFile.empty()) {
        std::string error;
        play = options.playFile == "-" ? TPlayScript::FromStream(std::cin, "standard input")
                                       : TPlayScript::Load(options.playFile, error);
        if (!play) {
            std::cerr << error << std::endl;
            return Finish(2);
        }
    }

    // An installed program reads its data, generated art included, from one
    // folder beside it; one run from its build tree reads the source tree's.
    const std::string installed = BwInstalledDataDir();
    if (!options.dataRoots.empty() || !installed.empty()) {
        // Generated art stays reachable behind the chosen data.
        std::vector<std::string> roots = options.dataRoots;
        if (!installed.empty()) {
            roots.push_back(installed);
        } else {
#ifdef DUNEHOLD_GEN_DIR
            roots.push_back(DUNEHOLD_GEN_DIR);
#endif
        }
        BwSetDataRoots(roots);
    }
    if (!options.home.empty()) BwSetHomeDir(options.home);

    std::unique_ptr<Display> display;
    if (!options.headless) {
        display = CreateWindowDisplay();
        if (!display || !display->Open(800, 600, false)) {
            std::cerr << "No window could be opened; running without one." << std::endl;
            display.reset();
            options.headless = true;
        }
    }
    if (options.headless) {
        display = CreateHeadlessDisplay();
        if (display && !display->Open(800, 600, false)) {
            std::cerr << "The headless drawing surface could not be made; nothing is drawn." << std::endl;
            display.reset();
        }
    }
    BwSoundInit(options.headless);

    int code = 0;
    {
        // A play script runs on the virtual clock, unless DUNEHOLD_REAL_CLOCK=1 asks
        // for the real one (the window bench measures what a screen costs that way).
        const char* realClock = std::getenv("DUNEHOLD_REAL_CLOCK");
        const bool real = realClock && std::string(realClock) == "1";
        TPlatform platform(std::move(display), play != nullptr && !real);
        platform.MarkDisplayOpen(platform.GetDisplay() != nullptr);
        // A replay draws only the frames its screenshots and checks look at; a
        // check of that against drawing every frame sets DUNEHOLD_DRAW_EVERY_FRAME.
        const char* everyFrame = std::getenv("DUNEHOLD_DRAW_EVERY_FRAME");
        if (play && options.headless && !(everyFrame && *everyFrame && std::string(everyFrame) != "0"))
            platform.SetDrawOnDemand(true);
        platform.SetPlayScript(std::move(play));
        main(&platform, options.rest);
        code = platform.GetExitCode();
    }
    BwSoundShutdown();
    return Finish(code);
}

}  // namespace

int BrightwellExec(int argc, char** argv, TMainFunction main, bool flag) {
    (void)flag;
    return Exec(argc, argv, [main](TPlatform* p, const str& cmd) { main(p, cmd); });
}

int BrightwellExec(int argc, char** argv, TMainFunctionInt main, bool flag) {
    (void)flag;
    return Exec(argc, argv, [main](TPlatform* p, const str& cmd) { main(p, cmd); });
}
