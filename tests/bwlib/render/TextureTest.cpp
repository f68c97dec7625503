#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bwlib/files.h"
#include "bwlib/texture.h"

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = BwDataRoots();
        BwSetDataRoots({std::string(DUNEHOLD_TEST_DATA_DIR) + "/bwlib/render"});
    }
    void TearDown() override { BwSetDataRoots(saved); }
    std::vector<std::string> saved;
};

TEST_F(TextureTest, LoadsPictureWithoutExtensionInAnyCase) {
    boost::shared_ptr<TTexture> t = TTexture::Get("pics/TILE", 0);
    ASSERT_EQ(t->GetWidth(), 4);
    ASSERT_EQ(t->GetHeight(), 2);
    EXPECT_EQ(t->GetPath(), "pics/TILE");
    EXPECT_EQ(t->GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(t->GetPixel(3, 0), 0xFFFFFFFFu);
    EXPECT_EQ(t->GetAlpha(0, 1), 128);
    EXPECT_EQ(t->GetAlpha(1, 1), 0);
    EXPECT_EQ(t->GetAlpha(4, 0), -1);
    int pitch = 0;
    uint32_t* p = t->Lock(pitch);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pitch, 4);
    EXPECT_EQ(p[1 + 1 * pitch] >> 24, 0u);
    EXPECT_EQ(p[2 + 1 * pitch], 0xFFFFFF00u);
    t->Unlock();
}

// Without an extension ".png" comes first, then ".jpg"; the extension may also be given.
TEST_F(TextureTest, PngBeforeJpg) {
    struct { const char* path; int width; uint32_t rgb; } cases[] = {
        {"Pics/Both", 2, 0xFF0000}, {"Pics/Both.jpg", 8, 0x0000FF}, {"Pics/photo", 8, 0x0000FF},
    };
    for (const auto& c : cases) {
        boost::shared_ptr<TTexture> t = TTexture::Get(c.path, 0);
        ASSERT_EQ(t->GetWidth(), c.width) << c.path;
        uint32_t p = t->GetPixel(1, 1);
        EXPECT_EQ(p >> 24, 0xFFu) << c.path;
        for (int shift : {16, 8, 0})  // JPEG is lossy: near the colour
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((c.rgb >> shift) & 0xFF), 8) << c.path;
    }
}

TEST_F(TextureTest, SharedByFileWhileHeld) {
    boost::shared_ptr<TTexture> a = TTexture::Get("Pics/Tile", 0);
    boost::shared_ptr<TTexture> b = TTexture::Get("PICS/tile", 0);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(TTexture::GetSimple("Pics/Tile.png").get(), a.get());
    a.reset();
    b.reset();
    EXPECT_EQ(TTexture::Get("Pics/Tile", 0)->GetWidth(), 4);  // loaded again after the last holder left
    // Held, but the data roots changed: the same path now names nothing.
    boost::shared_ptr<TTexture> held = TTexture::Get("Pics/Tile", 0);
    BwSetDataRoots({std::string(DUNEHOLD_TEST_DATA_DIR) + "/bwlib/render/Pics/Anim"});
    EXPECT_EQ(TTexture::Get("Pics/Tile", 0)->GetWidth(), 0);
}

TEST_F(TextureTest, AnythingNotAPictureGivesAnEmptyTexture) {
    const char* paths[] = {"Pics/Anim", "Pics/effect.lua", "Pics/effect", "Pics/Broken", "Pics/Missing", "", "../render/Pics/Tile"};
    for (const char* path : paths) {
        boost::shared_ptr<TTexture> t = TTexture::Get(path, 0);
        ASSERT_TRUE(t) << path;
        EXPECT_EQ(t->GetWidth(), 0) << path;
        EXPECT_EQ(t->GetHeight(), 0) << path;
        int pitch = 7;
        EXPECT_EQ(t->Lock(pitch), nullptr) << path;
        EXPECT_EQ(pitch, 0) << path;
        t->Unlock();
        EXPECT_EQ(t->GetAlpha(0, 0), -1) << path;
    }
}

TEST_F(TextureTest, CreateGivesBlankPixelsAndImpossibleSizesGiveEmpty) {
    boost::shared_ptr<TTexture> t = TTexture::Create(3, 2, true);
    int pitch = 0;
    uint32_t* p = t->Lock(pitch);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pitch, 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], 0u);
    t->Unlock();
    // Sizes from data that no picture can have give an empty texture.
    const int bad[][2] = {{-3, 5}, {4, 0}, {100000, 100000}, {TTexture::kMaxSide + 1, 1}};
    for (const auto& b : bad) {
        boost::shared_ptr<TTexture> e = TTexture::Create(b[0], b[1], true);
        EXPECT_TRUE(e->IsEmpty()) << b[0] << " x " << b[1];
        EXPECT_EQ(e->GetWidth(), 0);
        EXPECT_EQ(e->GetHeight(), 0);
    }
}

// The 4 x 2 tile is copied into a blank 3 x 3 texture; '.' is an untouched pixel,
// otherwise the letter names the source pixel: r g b w (row 0), h t y k (row 1).
TEST_F(TextureTest, PixelCopyClipsToBothPictures) {
    struct Case {
        TRect src;
        int dx, dy;
        const char* expect;  // 3 rows of 3
    } cases[] = {
        {TRect(0, 0, 3, 2), 0, 0, "rgbhty..."},
        {TRect(2, 0, 9, 9), 0, 0, "bw.yk...."},      // past the source's right and bottom
        {TRect(-1, -1, 2, 1), 0, 0, "....rg..."},    // before the source's left and top
        {TRect(0, 0, 4, 2), 2, 1, ".....r..h"},      // past the destination's edges
        {TRect(0, 0, 4, 2), -2, -1, "yk......."},    // before the destination's edges
        {TRect(0, 0, 4, 2), 5, 0, "........."},      // wholly outside
        {TRect(3, 1, 1, 0), 0, 0, "........."},      // an inverted rectangle
    };
    boost::shared_ptr<TTexture> tile = TTexture::Get("Pics/Tile", 0);
    ASSERT_EQ(tile->GetWidth(), 4);
    const std::string names = "rgbwhtyk";
    for (const Case& c : cases) {
        boost::shared_ptr<TTexture> out = TTexture::Create(3, 3, true);
        out->CopyPixels(*tile, c.src, c.dx, c.dy);
        std::string got;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                uint32_t p = out->GetPixel(x, y);
                char name = '.';
                for (int i = 0; i < 8; ++i)
                    if (p != 0 && p == tile->GetPixel(i % 4, i / 4)) name = names[i];
                if (p == 0 && c.expect[y * 3 + x] == 't') name = 't';  // the transparent pixel copies as 0
                got += name;
            }
        EXPECT_EQ(got, c.expect)
            << c.src.left << "," << c.src.top << " " << c.src.right << "," << c.src.bottom << " to " << c.dx << "," << c.dy;
    }
}

struct CountingTask : TTask {
    int calls = 0;
    bool keep = true;
    TTask* orphanOnCall = nullptr;
    bool DoTask() override {
        ++calls;
        if (orphanOnCall) TTexture::OrphanTextureRefreshListener(orphanOnCall);
        return keep;
    }
};

TEST_F(TextureTest, RefreshListenersAreCalledUntilTheyLeave) {
    CountingTask stays, leaves, orphaned, orphaner;
    leaves.keep = false;
    orphaner.orphanOnCall = &orphaned;
    TTexture::AdoptTextureRefreshListener(&orphaner);
    TTexture::AdoptTextureRefreshListener(&stays);
    TTexture::AdoptTextureRefreshListener(&stays);  // once only
    TTexture::AdoptTextureRefreshListener(&leaves);
    TTexture::AdoptTextureRefreshListener(&orphaned);
    TTexture::NotifyTextureRefresh();
    TTexture::NotifyTextureRefresh();
    EXPECT_EQ(stays.calls, 2);
    EXPECT_EQ(leaves.calls, 1);
    EXPECT_EQ(orphaned.calls, 0);  // orphaned by an earlier listener in the same round
    TTexture::OrphanTextureRefreshListener(&stays);
    TTexture::OrphanTextureRefreshListener(&orphaner);
    TTexture::NotifyTextureRefresh();
    EXPECT_EQ(stays.calls, 2);
}

}  // namespace
