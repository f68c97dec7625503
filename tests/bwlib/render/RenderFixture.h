// A headless display opened for each test, and small generated pictures.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backend/Display.h"
#include "bwlib/render.h"
#include "bwlib/texture.h"

class RenderTest : public ::testing::Test {
public:
    void SetUp() override {
        display = CreateHeadlessDisplay();
        ASSERT_TRUE(display->Open(800, 600, false));
        display->BeginFrame();
        ASSERT_TRUE(TRenderer::Begin2d());
    }
    void TearDown() override {
        if (TRenderer::InPass()) TRenderer::End2d();
        display.reset();
    }
    // Ends the frame so its pixels can be read.
    void Finish() {
        TRenderer::End2d();
        display->EndFrame();
    }
    unsigned Pixel(int x, int y) {
        unsigned argb = 0;
        EXPECT_TRUE(display->ReadPixel(x, y, argb)) << x << "," << y;
        return argb;
    }
    // A w x h picture of one colour (0xAARRGGBB).
    static boost::shared_ptr<TTexture> Solid(int w, int h, uint32_t argb) {
        boost::shared_ptr<TTexture> t = TTexture::Create(w, h, true);
        int pitch = 0;
        uint32_t* p = t->Lock(pitch);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p[y * pitch + x] = argb;
        t->Unlock();
        return t;
    }
    // A picture with four quadrants: red top-left, green top-right, blue bottom-left,
    // white bottom-right, all opaque.
    static boost::shared_ptr<TTexture> Quadrants(int w, int h) {
        boost::shared_ptr<TTexture> t = TTexture::Create(w, h, true);
        int pitch = 0;
        uint32_t* p = t->Lock(pitch);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool right = x >= w / 2, bottom = y >= h / 2;
                p[y * pitch + x] = !bottom ? (right ? 0xFF00FF00u : 0xFFFF0000u) : (right ? 0xFFFFFFFFu : 0xFF0000FFu);
            }
        t->Unlock();
        return t;
    }

    std::unique_ptr<Display> display;
};
