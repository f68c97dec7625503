// Process entry: the program's own options (--help, --version, unknown ones),
// then the framework configuration, then the framework opens the display and
// calls the game's Main with the platform. The exit code is the framework's:
// 0, or the play script's failure code (2, 3) in a headless run.
#include <iostream>

#include "bwlib/platform.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"

int main(int argc, char** argv)
{
    const int code = HandleCommandLine(argc, argv, std::cout, std::cerr);
    if (code >= 0) return code;
    ConfigureFramework();
    return BrightwellExec(argc, argv, Main, false);
}
