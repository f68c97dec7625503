// Every core test runs on a home folder of its own, so the preference store and
// the high-score file start empty.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bwlib/files.h"

class CoreTestHome : public ::testing::Test {
public:
    // A fresh home folder for as long as it lives.
    struct Scoped {
        Scoped()
        {
            char pattern[] = "/tmp/dunehold-core-XXXXXX";
            const char* dir = mkdtemp(pattern);
            path = dir ? dir : "";
            BwSetHomeDir(path);
        }
        ~Scoped()
        {
            BwSetHomeDir("");
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;
        std::string path;
    };

protected:
    void SetUp() override
    {
        scoped.reset(new Scoped());
        home = scoped->path;
        ASSERT_FALSE(home.empty());
    }
    void TearDown() override { scoped.reset(); }

    std::unique_ptr<Scoped> scoped;
    std::string home;
};
