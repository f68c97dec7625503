// The game as a user installs it: staged into a DESTDIR, started from outside
// the source tree with no --data, found complete, listed on the desktop with
// its icon, and removed again by its manifest. And the program's own options.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Harness.h"

namespace {

namespace fs = std::filesystem;

const std::string kBuildDir = fs::path(DUNEHOLD_BINARY).parent_path().string();
const std::string kSourceDir = fs::path(DUNEHOLD_DATA_DIR).parent_path().string();

int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Width and height from a PNG's header; 0, 0 when it is not one.
std::pair<int, int> PngSize(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto at = [&](size_t i) {
        int v = 0;
        for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[i + k]);
        return v;
    };
    return {at(16), at(20)};
}

// The game, headless, started in workDir on a fresh home with the play
// script; its output goes to log. Only the given options: no --data.
int RunGame(const std::string& binary, const std::string& workDir, const std::string& play, const std::string& log)
{
    const std::string home = workDir + "/home-" + std::to_string(std::rand());
    return Shell("cd '" + workDir + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binary +
               "' --headless --home '" + home + "' --play '" + play + "' > '" + log + "' 2>&1");
}

// From the first start to the main menu: logos, the new player's name, the menu.
const char* kToTheMenu =
    "wait 1500\nexpect-top PublisherLogoWindow\nwait 3000\nexpect-top DeveloperLogoWindow\n"
    "wait 3000\nexpect-top TitleLogoWindow\nwait 3100\nexpect-top mustentername\n"
    "type Amira\nwait 300\nclick 370 380\nwait 1500\nexpect-top mainmenu\nscreenshot menu.png\n";

TEST(Install, StagedInstallRunsFromItsPrefixAndUninstallsByItsManifest)
{
    const std::string tmp = BwHarness::MakeTempHome();
    const std::string stage = tmp + "/stage";
    // The component of every rule without one: its own manifest, so a test run
    // leaves the manifest of a real `make install` alone.
    const std::string manifest = kBuildDir + "/install_manifest_Unspecified.txt";
    ASSERT_EQ(Shell("DESTDIR='" + stage + "' cmake --install '" + kBuildDir +
                  "' --prefix /usr --component Unspecified > '" + tmp + "/install.log' 2>&1"),
              0)
        << ReadFile(tmp + "/install.log");

    const std::string prefix = stage + "/usr";
    const std::string program = prefix + "/bin/dunehold";
    const std::string share = prefix + "/share/dunehold";
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_TRUE(fs::is_regular_file(share + "/HiddenObject/Script/mainmenu.lua")) << "data";
    EXPECT_TRUE(fs::is_regular_file(share + "/MainMenu/Images/mainMenuBg.png")) << "generated art";
    EXPECT_EQ(PngSize(share + "/icon.png"), std::make_pair(64, 64)) << "the window's icon";
    EXPECT_FALSE(fs::exists(share + "/.stamps"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(prefix + "/share/icons/hicolor/" + dim + "/apps/dunehold.png"), std::make_pair(size, size))
            << dim;
    }
    const std::string desktop = prefix + "/share/applications/dunehold.desktop";
    ASSERT_TRUE(fs::is_regular_file(desktop));
    EXPECT_NE(ReadFile(desktop).find("Categories=Game;"), std::string::npos);
    EXPECT_EQ(Shell("desktop-file-validate '" + desktop + "' > '" + tmp + "/validate.log' 2>&1"), 0)
        << "desktop-file-validate (package desktop-file-utils, `make deps`):\n" << ReadFile(tmp + "/validate.log");
    EXPECT_EQ(ReadFile(tmp + "/validate.log"), "");

    // Started from a folder outside the source tree, the installed program
    // shows the menu as the build's own program does from the source data.
    const std::string work = tmp + "/work", reference = tmp + "/reference";
    fs::create_directories(work);
    fs::create_directories(reference);
    std::ofstream(tmp + "/menu.play") << kToTheMenu;
    ASSERT_EQ(RunGame(program, work, tmp + "/menu.play", tmp + "/installed.log"), 0) << ReadFile(tmp + "/installed.log");
    ASSERT_EQ(RunGame(DUNEHOLD_BINARY, reference, tmp + "/menu.play", tmp + "/reference.log"), 0)
        << ReadFile(tmp + "/reference.log");
    ASSERT_EQ(PngSize(reference + "/menu.png"), std::make_pair(800, 600));
    EXPECT_TRUE(ReadFile(work + "/menu.png") == ReadFile(reference + "/menu.png"))
        << "the installed menu differs from the build's: " << work << "/menu.png";

    // It reads the installed data, not the source tree's: without the
    // installed menu script there is no menu.
    fs::remove(share + "/HiddenObject/Script/mainmenu.lua");
    EXPECT_EQ(RunGame(program, work, tmp + "/menu.play", tmp + "/broken.log"), 3) << ReadFile(tmp + "/broken.log");

    // The manifest takes everything away again, and the game's folders with it.
    ASSERT_EQ(Shell("DESTDIR='" + stage + "' cmake -DMANIFEST='" + manifest + "' -P '" + kSourceDir + "/tools/uninstall.cmake' > '" + tmp +
                  "/uninstall.log' 2>&1"),
              0)
        << ReadFile(tmp + "/uninstall.log");
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(stage))
        EXPECT_FALSE(e.is_regular_file()) << e.path() << " is left after the uninstall";
    EXPECT_FALSE(fs::exists(share));
    fs::remove_all(tmp);
}

TEST(CommandLine, HelpVersionAndUnknownOptions)
{
    const std::string tmp = BwHarness::MakeTempHome();
    struct Case {
        const char* args;
        int code;
        const char* out;  // found on standard output
        const char* err;  // found on standard error
    } cases[] = {
        {"--help", 0, "--play FILE", ""},
        {"--headless --help", 0, "--version", ""},
        {"--version", 0, "Dunehold 1.", ""},
        {"--fullscreen", 2, "", "unknown option \"--fullscreen\""},
        {"--headless extra", 2, "", "unknown option \"extra\""},
        {"--home", 2, "", "--home needs a value"},
    };
    for (const Case& c : cases) {
        const int code = Shell(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + DUNEHOLD_BINARY + "' " +
                             c.args + " > '" + tmp + "/out' 2> '" + tmp + "/err'");
        const std::string out = ReadFile(tmp + "/out"), err = ReadFile(tmp + "/err");
        EXPECT_EQ(code, c.code) << c.args;
        EXPECT_NE(out.find(c.out), std::string::npos) << c.args << ":\n" << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << c.args << ":\n" << err;
    }
    // --help lists every option of the README's table.
    ASSERT_EQ(Shell(std::string("'") + DUNEHOLD_BINARY + "' --help > '" + tmp + "/out'"), 0);
    const std::string help = ReadFile(tmp + "/out");
    std::ifstream readme(kSourceDir + "/README.md");
    int options = 0;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("| `--", 0) != 0) continue;
        const std::string option = line.substr(3, line.find_first_of(" `", 3) - 3);
        EXPECT_NE(help.find("  " + option + " "), std::string::npos) << option << " is missing from --help";
        ++options;
    }
    EXPECT_GE(options, 4) << "the README's table of options was not found";
    fs::remove_all(tmp);
}

}  // namespace
