// Process entry: hands control to the framework, which opens the display and
// calls Main with the platform.
#include "bwlib/event.h"
#include "bwlib/platform.h"
#include "bwlib/script.h"
#include "bwlib/window.h"

namespace {

// A first Main: runs the main script and delivers events until the program is
// asked to end.
void Main(TPlatform* platform, const str& commandLine) {
    (void)commandLine;
    TWindowManager* wm = platform->GetWindowManager();
    wm->GetScript()->RunScript("HiddenObject/script/mainloop.lua");
    TEvent event;
    while (platform->GetEvent(event)) {
        if (event.mType == TEvent::kQuit || event.mType == TEvent::kCloseRequest) break;
        wm->HandleEvent(event);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return BrightwellExec(argc, argv, Main, false);
}
