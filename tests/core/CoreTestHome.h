// Every core test runs on a home folder of its own, so the preference store and
// the high-score file start empty.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bwlib/files.h"

class CoreTestHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/dunehold-core-XXXXXX";
        const char* dir = mkdtemp(pattern);
        ASSERT_NE(nullptr, dir);
        home = dir;
        BwSetHomeDir(home);
    }
    void TearDown() override
    {
        BwSetHomeDir("");
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    std::string home;
};
