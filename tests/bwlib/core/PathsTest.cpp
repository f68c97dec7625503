/*
 * Tests how game paths become real ones: BwResolvePath and BwResolveWithExtensions for reading,
 * BwResolveWritePath for writing, and BwHomeDir for the folder that writes go to. Lookup ignores
 * letter case but answers with the spelling on disk, and an empty string means no result. The
 * fixture starts with the core fixture folder as the one data root and a temporary home folder;
 * several tests then set roots of their own, which TearDown undoes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "bwlib/files.h"

namespace {

const std::string kFixture = std::string(DUNEHOLD_TEST_DATA_DIR) + "/bwlib/core";

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = BwDataRoots();
        BwSetDataRoots({kFixture});
        BwSetHomeDir(home_.path());
    }
    void TearDown() override {
        BwSetDataRoots(savedRoots_);
        BwSetHomeDir("");
    }
    TempDir home_;
    std::vector<std::string> savedRoots_;
};

TEST_F(PathsTest, DataPathsResolveInAnyLetterCaseAndNeverLeaveTheRoot) {
    const std::string menu = kFixture + "/HiddenObject/Script/menu.lua";
    // ".." is fine while the path stays below the root, as in "Script/../Script". "../core/..." is
    // refused although it would lead back into the same folder, because it leaves the root on the
    // way.
    struct Case {
        const char* path;
        std::string expected;
    } cases[] = {
        {"HiddenObject/Script/menu.lua", menu},
        {"hiddenobject/script/MENU.LUA", menu},
        {"HiddenObject\\script\\menu.lua", menu},
        {"./HiddenObject//Script/../Script/menu.lua", menu},
        {"HiddenObject/Script", kFixture + "/HiddenObject/Script"},
        {"HiddenObject/Script/missing.lua", ""},
        {"HiddenObject/Script/menu.lua/more", ""},
        {"../core/HiddenObject/Script/menu.lua", ""},
        {"HiddenObject/../../core/level.xml", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, BwResolvePath(c.path)) << c.path;
    // No small_popup.png is found, so the second extension decides. The answer has "Background" as
    // on disk, not "background" as asked.
    EXPECT_EQ(kFixture + "/HiddenObject/UI/Background/small_popup.jpg",
              BwResolveWithExtensions("HiddenObject/UI/background/small_popup", {".png", ".jpg"}));
}

TEST_F(PathsTest, RootsAreSearchedInOrderThenTheHomeFolder) {
    TempDir first, second;
    first.Write("Art/a.png", "1");
    second.Write("art/A.png", "2");
    second.Write("art/b.png", "2");
    home_.Write("saved.txt", "3");
    BwSetDataRoots({first.path(), second.path()});

    // Both roots hold this picture under different spellings; the earlier root wins. b.png is only
    // in the second root, and saved.txt is in neither, which leaves the home folder.
    EXPECT_EQ(first / "Art/a.png", BwResolvePath("art/a.png"));
    EXPECT_EQ(second / "art/b.png", BwResolvePath("Art/B.png"));
    EXPECT_EQ(home_ / "saved.txt", BwResolvePath("saved.txt"));
    // "common:" is the home folder only.
    EXPECT_EQ("", BwResolvePath("common:art/b.png"));
    EXPECT_EQ(home_ / "saved.txt", BwResolvePath("COMMON:saved.txt"));
}

TEST_F(PathsTest, FoldersThatDifferOnlyInLetterCaseAreAllSearched) {
    // These are three separate folders, so the test needs a file system that tells letter case
    // apart.
    TempDir root;
    root.Write("Audio/Sfx/click.ogg", "1");
    root.Write("Audio/sfx/popup.ogg", "2");
    root.Write("audio/SFX/drum.ogg", "3");
    BwSetDataRoots({root.path()});

    // Audio/sfx exists exactly as asked but does not hold click.ogg. An exact folder match must
    // therefore not end the search, and drum.ogg below needs the same at both folder levels.
    EXPECT_EQ(root / "Audio/Sfx/click.ogg", BwResolvePath("Audio/sfx/click.ogg"));
    EXPECT_EQ(root / "Audio/sfx/popup.ogg", BwResolvePath("Audio/Sfx/popup.ogg"));
    EXPECT_EQ(root / "audio/SFX/drum.ogg", BwResolvePath("Audio/Sfx/drum.ogg"));
    EXPECT_EQ("", BwResolvePath("Audio/Sfx/missing.ogg"));
}

TEST_F(PathsTest, WritePathsGoUnderHomeMakingFoldersAndReusingExistingCase) {
    home_.Write("Saves/slot.dat", "old");
    struct Case {
        const char* path;
        std::string expected;
    } cases[] = {
        {"common:highscores.txt", home_ / "highscores.txt"},
        {"common:saves/SLOT.dat", home_ / "Saves/slot.dat"},
        {"new/deep/file.txt", home_ / "new/deep/file.txt"},
        {"HiddenObject/Script/menu.lua", home_ / "HiddenObject/Script/menu.lua"},  // never the data root
        {"common:../escape.txt", ""},
        {"common:", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, BwResolveWritePath(c.path)) << c.path;
    // Nothing has been written to this path, so the folders come from BwResolveWritePath itself.
    EXPECT_TRUE(std::filesystem::is_directory(home_ / "new/deep"));
}

TEST_F(PathsTest, ExtensionsAreTriedInOrderForFilesOnly) {
    TempDir root;
    root.Write("Pics/both.png", "p");
    root.Write("Pics/both.jpg", "j");
    root.Write("Pics/only.JPG", "j");
    root.Write("Pics/folder/inner.png", "p");  // a folder named like a picture without extension
    root.Write("Audio/click.ogg", "o");
    BwSetDataRoots({root.path()});
    const std::vector<std::string> pictures = {".png", ".jpg"};
    EXPECT_EQ(root / "Pics/both.png", BwResolveWithExtensions("pics/both", pictures));
    EXPECT_EQ(root / "Pics/only.JPG", BwResolveWithExtensions("Pics/only", pictures));
    // The folder exists under this very name, but neither folder.png nor folder.jpg does.
    // Accepting the bare name without checking that it is a file would return the folder.
    EXPECT_EQ("", BwResolveWithExtensions("Pics/folder", pictures));
    EXPECT_EQ("", BwResolveWithExtensions("Pics/none", pictures));
    EXPECT_EQ(root / "Audio/click.ogg", BwResolveWithExtensions("Audio/click", {".ogg"}));
    // A name that already carries its extension is found as it stands; click.ogg.ogg is not
    // required.
    EXPECT_EQ(root / "Audio/click.ogg", BwResolveWithExtensions("audio/CLICK.ogg", {".ogg"}));
}

// Each step takes away the source that won before, so the next one in the order has to answer. It
// runs without the fixture because it sets the home folder itself.
TEST(HomeDirTest, OptionThenEnvironmentThenXdgThenHome) {
    TempDir base;
    // The environment belongs to the whole process, so it is put back at the end. The set flag is
    // needed because a variable set to empty text is not the same as an unset one.
    struct SavedEnv {
        const char* name;
        bool set;
        std::string value;
    } saved[] = {{"DUNEHOLD_HOME", false, ""}, {"XDG_DATA_HOME", false, ""}, {"HOME", false, ""}};
    for (SavedEnv& e : saved)
        if (const char* v = std::getenv(e.name)) e.set = true, e.value = v;

    BwSetHomeDir(base / "option");
    setenv("DUNEHOLD_HOME", (base / "env").c_str(), 1);
    EXPECT_EQ(base / "option", BwHomeDir());
    // The test never makes base/option, so the folder must come from the home folder calls.
    EXPECT_TRUE(std::filesystem::is_directory(base / "option"));

    // An empty setting withdraws the option, which lets DUNEHOLD_HOME count.
    BwSetHomeDir("");
    EXPECT_EQ(base / "env", BwHomeDir());

    unsetenv("DUNEHOLD_HOME");
    setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
    // DUNEHOLD_HOME is taken as the folder itself, whereas the XDG and HOME locations get a
    // "dunehold" folder below them.
    EXPECT_EQ(base / "xdg/dunehold", BwHomeDir());

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (base / "user").c_str(), 1);
    EXPECT_EQ(base / "user/.local/share/dunehold", BwHomeDir());

    // The checks above are EXPECT and carry on after a failure, so this line is reached even then.
    for (const SavedEnv& e : saved) e.set ? setenv(e.name, e.value.c_str(), 1) : unsetenv(e.name);
}

}  // namespace
