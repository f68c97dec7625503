// Data roots for the widget tests: the fixtures first, then the game's data
// and its generated art.
#pragma once

#include "bwlib/files.h"

inline void UseWidgetData()
{
    BwSetDataRoots({DUNEHOLD_TEST_DATA_DIR "/widgets", DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR});
}
