// Process entry: the framework configuration first, then the framework opens
// the display and calls the game's Main with the platform.
#include "bwlib/platform.h"
#include "core/GameMain.h"

int main(int argc, char** argv)
{
    ConfigureFramework();
    BrightwellExec(argc, argv, Main, false);
    return TPlatform::GetInstance() ? TPlatform::GetInstance()->GetExitCode() : 0;
}
