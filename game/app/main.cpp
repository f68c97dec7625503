// Process entry: the framework configuration first, then the framework opens
// the display and calls the game's Main with the platform. The exit code is the
// framework's: 0, or the play script's failure code (2, 3) in a headless run.
#include "bwlib/platform.h"
#include "app/GameMain.h"

int main(int argc, char** argv)
{
    ConfigureFramework();
    return BrightwellExec(argc, argv, Main, false);
}
