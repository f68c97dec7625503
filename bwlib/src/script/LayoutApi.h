// The Lua side of layouts: Modal { } and the window constructors, and the
// globals DoModal, SwapToModal, PopModal and ExitGame.
#pragma once

class TScript;
class TWindowManager;

void BwInstallLayoutApi(TScript* script, TWindowManager* wm);
