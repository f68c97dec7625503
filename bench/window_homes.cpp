// The home folders the window bench (window_cpu.sh) starts the game on: one
// player whose saved game stands in a chapter 1 scene, in a window or full
// screen. Usage: bench_window_homes HOME SCENE 0|1 [ITEM ...]
#include <cstdio>
#include <string>
#include <vector>

#include "../tests/e2e/StoredGame.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s HOME SCENE 0|1 [ITEM ...]\n", argv[0]);
        return 2;
    }
    std::vector<str> items;
    for (int i = 4; i < argc; ++i) items.push_back(argv[i]);
    storedgame::WithFirstPlayer(argv[1], [&](UserManager& users) {
        users.SetFullscreenPref(std::string(argv[3]) == "1");
        storedgame::StandIn(argv[2], 1, storedgame::ChapterOneItems(items), storedgame::kSavedBar);
    });
    return 0;
}
