// The placeholder generator: pictures of the described size whose
// surroundings stay transparent, sheets of frames, sounds, and clear errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "bwlib/sound.h"
#include "bwlib/texture.h"
#include "render/FontCache.h"

namespace {

namespace fs = std::filesystem;

// gen_assets writes into <build>/gen-data; the generator is <build>/tools/dunehold_gen.
std::string Generator() { return (fs::path(DUNEHOLD_GEN_DIR).parent_path() / "tools" / "dunehold_gen").string(); }
std::string Fixture(const char* name) { return std::string(DUNEHOLD_TEST_DATA_DIR) + "/bwlib/fx/" + name; }

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Runs the generator; its standard error is returned in `errors`. `fonts` are the
// options that choose the faces of the words (by default all in DejaVu Sans).
int RunGenerator(const fs::path& out, const std::string& description, std::string& errors,
                 const std::string& fonts = std::string("--font ") + kDejaVu) {
    fs::create_directories(out);
    fs::path log = out / "stderr.txt";
    std::string command = "'" + Generator() + "' --out '" + out.string() + "' " + fonts + " '" + description +
                          "' 2> '" + log.string() + "'";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return status;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test an output folder of its own, named by process id and test name. The folder is
// cleared both before and after the test.
class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps suites run at the same time in other trees apart.
        out_ = fs::temp_directory_path() /
               ("dunehold_gen_test_" + std::to_string(getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Pictures left by a run that died before TearDown could otherwise satisfy a test whose
        // generator wrote nothing.
        fs::remove_all(out_);
    }
    void TearDown() override { fs::remove_all(out_); }
    fs::path out_;
};

TEST_F(GeneratorTest, EllipseHasTheSizeAndTransparentCorners) {
    std::string errors;
    ASSERT_EQ(0, RunGenerator(out_, Fixture("shapes.art"), errors)) << errors;
    // The name goes in without an extension, while other tests load "painted.png" with one. Both
    // forms have to find the file.
    boost::shared_ptr<TTexture> ellipse = TTexture::Get((out_ / "test/ellipse").string().c_str());
    ASSERT_EQ(40, ellipse->GetWidth());
    ASSERT_EQ(30, ellipse->GetHeight());
    // Indices end one below the size, so the last column of 40 is 39 and the last row of 30 is 29.
    for (auto corner : {std::make_pair(0, 0), std::make_pair(39, 0), std::make_pair(0, 29), std::make_pair(39, 29)})
        EXPECT_EQ(0, ellipse->GetAlpha(corner.first, corner.second)) << corner.first << "," << corner.second;
    EXPECT_EQ(255, ellipse->GetAlpha(20, 15));
    // The mask drops the alpha byte, which the line above has already checked.
    EXPECT_EQ(0x3060c0u, ellipse->GetPixel(20, 15) & 0xffffffu);

    // a sheet: three 20 x 10 frames side by side, the bar growing by 8 pixels a frame
    boost::shared_ptr<TTexture> sheet = TTexture::Get((out_ / "test/grow").string().c_str());
    ASSERT_EQ(60, sheet->GetWidth());
    ASSERT_EQ(10, sheet->GetHeight());
    // Frames start at x = 0, 20 and 40. Bars 4, 12 and 20 pixels wide, for instance, would pass: 1
    // is inside and 6 outside the first, 10 inside and 14 outside the second, and 18 inside the
    // third.
    const struct {
        int x;
        bool opaque;
    } columns[] = {{1, true}, {6, false}, {20 + 10, true}, {20 + 14, false}, {40 + 18, true}};
    // Anything below full alpha counts as not opaque, so a half-transparent column fails where the
    // bar is expected.
    for (const auto& c : columns) EXPECT_EQ(c.opaque, sheet->GetAlpha(c.x, 1) == 255) << c.x;
}

TEST_F(GeneratorTest, BadDescriptionNamesFileAndLine) {
    std::string errors;
    EXPECT_NE(0, RunGenerator(out_, Fixture("bad.art"), errors));
    // The error carries the file name and a line number counted from 1. The missing file further
    // down has no line to report, so only its name is looked for.
    EXPECT_NE(std::string::npos, errors.find("bad.art:4:")) << errors;
    EXPECT_NE(0, RunGenerator(out_, Fixture("no_such_file.art"), errors));
    EXPECT_NE(std::string::npos, errors.find("no_such_file.art")) << errors;
}

TEST_F(GeneratorTest, LayersStackByDepthAndFarOnesTakeTheirHaze) {
    std::string errors;
    ASSERT_EQ(0, RunGenerator(out_, Fixture("painting.art"), errors)) << errors;
    boost::shared_ptr<TTexture> layers = TTexture::Get((out_ / "test/layers").string().c_str());
    EXPECT_EQ(0xff0000u, layers->GetPixel(5, 10) & 0xffffffu);   // near, written first, stays in front
    EXPECT_EQ(0x0000ffu, layers->GetPixel(25, 10) & 0xffffffu);  // far, written later, behind
    // Halfway between 0 and 255 is 127.5, and the tolerance of 2 absorbs rounding in each of the
    // three colour channels.
    unsigned hazed = layers->GetPixel(35, 10) & 0xffffffu;       // black half way to white
    for (int shift : {0, 8, 16}) EXPECT_NEAR(128, int((hazed >> shift) & 0xff), 2) << shift;
}

// Same description, same pixels; another seed, other grain and detail.
TEST_F(GeneratorTest, PaintingFollowsThePicturesSeedOnly) {
    std::string errors;
    ASSERT_EQ(0, RunGenerator(out_ / "a", Fixture("painting.art"), errors)) << errors;
    ASSERT_EQ(0, RunGenerator(out_ / "b", Fixture("painting.art"), errors)) << errors;
    ASSERT_EQ(0, RunGenerator(out_ / "c", Fixture("painting_reseeded.art"), errors)) << errors;
    std::string a = Bytes(out_ / "a/test/painted.png");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, Bytes(out_ / "b/test/painted.png"));
    EXPECT_NE(a, Bytes(out_ / "c/test/painted.png"));
    boost::shared_ptr<TTexture> painted = TTexture::Get((out_ / "a/test/painted.png").string().c_str());
    for (auto p : {std::make_pair(0, 0), std::make_pair(199, 149), std::make_pair(60, 100)})
        EXPECT_EQ(255, painted->GetAlpha(p.first, p.second)) << p.first << "," << p.second;

    // The revealed image matches its background pixel for pixel where it is not drawn over.
    boost::shared_ptr<TTexture> revealed = TTexture::Get((out_ / "a/test/revealed.png").string().c_str());
    ASSERT_EQ(40, revealed->GetWidth());
    for (auto p : {std::make_pair(0, 0), std::make_pair(20, 15), std::make_pair(29, 29)})
        EXPECT_EQ(painted->GetPixel(100 + p.first, 60 + p.second), revealed->GetPixel(p.first, p.second))
            << p.first << "," << p.second;
    EXPECT_EQ(0x00ff00u, revealed->GetPixel(35, 15) & 0xffffffu);
}

// Baked words are drawn from the very files the game draws its fonts with: the
// display face for a word that names none, the serif for "times", and a ".ttf"
// of the font's name in the data before either.
TEST_F(GeneratorTest, WordsAreDrawnInTheGamesOwnFaces) {
    std::string errors;
    ASSERT_EQ(0, RunGenerator(out_ / "game", Fixture("words.art"), errors, "")) << errors;
    const std::string display = FontCache::ResolveFontFile("HiddenObject/UI/Font/Requiem.mvec", true);
    const std::string serif = FontCache::ResolveFontFile("HiddenObject/UI/Font/times.mvec", false);
    ASSERT_NE(display.find("LinLibertine"), std::string::npos) << display;
    ASSERT_EQ(0, RunGenerator(out_ / "display", Fixture("words.art"), errors,
                              "--font " + display + " --bold-font " + display)) << errors;
    ASSERT_EQ(0, RunGenerator(out_ / "serif", Fixture("words.art"), errors, "--font " + serif)) << errors;
    ASSERT_EQ(0, RunGenerator(out_ / "dejavu", Fixture("words.art"), errors)) << errors;
    const std::string baked = Bytes(out_ / "game/test/display.png");
    ASSERT_FALSE(baked.empty());
    EXPECT_EQ(baked, Bytes(out_ / "display/test/display.png"));
    EXPECT_NE(baked, Bytes(out_ / "dejavu/test/display.png"));
    EXPECT_EQ(Bytes(out_ / "game/test/serif.png"), Bytes(out_ / "serif/test/serif.png"));

    const fs::path data = out_ / "data";
    fs::create_directories(data / "HiddenObject/UI/Font");
    fs::copy_file(kDejaVu, data / "HiddenObject/UI/Font/Requiem.ttf");
    ASSERT_EQ(0, RunGenerator(out_ / "own", Fixture("words.art"), errors, "--data '" + data.string() + "'")) << errors;
    EXPECT_EQ(Bytes(out_ / "dejavu/test/display.png"), Bytes(out_ / "own/test/display.png"))
        << "the data's own face comes first";
    EXPECT_EQ(Bytes(out_ / "game/test/serif.png"), Bytes(out_ / "own/test/serif.png"));
}

// A word that runs out of its picture, or wider than the plate it is given,
// stops the build at its line.
TEST_F(GeneratorTest, AWordOutsideItsPictureOrPlateStopsTheBuild) {
    std::string errors;
    EXPECT_NE(0, RunGenerator(out_, Fixture("word_off_picture.art"), errors, ""));
    EXPECT_NE(std::string::npos, errors.find("word_off_picture.art:3: the label \"High Scores\" runs out of its picture"))
        << errors;
    EXPECT_NE(0, RunGenerator(out_, Fixture("word_off_plate.art"), errors, ""));
    EXPECT_NE(std::string::npos, errors.find("word_off_plate.art:3: the label \"Change\" is ")) << errors;
    EXPECT_NE(std::string::npos, errors.find("more than fit=36")) << errors;
}

TEST_F(GeneratorTest, SoundsAreOggFilesTheGameCanOpen) {
    std::string errors;
    ASSERT_EQ(0, RunGenerator(out_, Fixture("beep.snd"), errors)) << errors;
    std::ifstream in(out_ / "test/beep.ogg", std::ios::binary);
    // Zeroed, so a missing or short file gives bytes that cannot match the signature.
    char magic[4] = {};
    in.read(magic, 4);
    // The length is passed because the four bytes have no terminator.
    EXPECT_EQ("OggS", std::string(magic, 4));
    BwSoundInit(true);
    EXPECT_FALSE(TSound::Get((out_ / "test/beep").string().c_str(), true, 1000)->IsEmpty());
}

// Loads the cursor by its game path and does not run the generator, so it checks art that is
// already in the data.
TEST(GeneratedArtTest, CursorHasItsPointerShape) {
    boost::shared_ptr<TTexture> cursor = TTexture::Get("HiddenObject/UI/Cursor/cursor_red", 0);
    ASSERT_EQ(32, cursor->GetWidth());
    ASSERT_EQ(32, cursor->GetHeight());
    // The bound of 200 leaves room for a softened edge, while the two points outside the arrow
    // must be fully transparent.
    EXPECT_GT(cursor->GetAlpha(3, 10), 200);  // the arrow's shaft
    EXPECT_EQ(0, cursor->GetAlpha(28, 4));     // beside the tip
    EXPECT_EQ(0, cursor->GetAlpha(30, 30));
}

}  // namespace
