// Data roots for one test: the core fixtures, then a fresh folder the test may
// write into; the game's own roots come back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "bwlib/files.h"

const std::string kFixture = std::string(DUNEHOLD_TEST_DATA_DIR) + "/bwlib/core";

class FixtureRoots : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = BwDataRoots();
        BwSetDataRoots({kFixture, extra_.path()});
    }
    void TearDown() override { BwSetDataRoots(savedRoots_); }
    TempDir extra_;
    std::vector<std::string> savedRoots_;
};
