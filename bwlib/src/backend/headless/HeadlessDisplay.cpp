// No window at all: the software renderer draws into an 800 x 600 surface, which
// is also the finished picture that pixel reads and screenshots look at.
#include <SDL.h>

#include "backend/Display.h"
#include "backend/FrameCapture.h"
#include "render/DrawList.h"
#include "render/RenderDevice.h"

namespace {

// Frames go through the shared RenderDevice and DrawList into mSurface, which stays readable
// between frames, so no separate capture is kept. Window, cursor and input calls have no effect
// beyond remembering the mode and title.
class HeadlessDisplay : public Display {
public:
    ~HeadlessDisplay() override {
        if (mRenderer) {
            // The device is detached only if it still uses this renderer; another display may have
            // installed its own since.
            if (RenderDevice::GetRenderer() == mRenderer) RenderDevice::SetRenderer(nullptr, false);
            DrawList::Reset();
            // The renderer draws into mSurface, so it has to go before the surface is freed.
            SDL_DestroyRenderer(mRenderer);
        }
        if (mSurface) SDL_FreeSurface(mSurface);
    }

    bool Open(int /*width*/, int /*height*/, bool fullscreen) override {
        mFullscreen = fullscreen;
        if (mRenderer) return true;  // opening again only changes the mode
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, FrameCapture::kWidth, FrameCapture::kHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!mSurface) return false;
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        if (!mRenderer) return false;
        RenderDevice::SetRenderer(mRenderer, false, mSurface);
        DrawList::Reset();
        return true;
    }

    bool IsFullscreen() const override { return mFullscreen; }
    bool SetFullscreen(bool on) override {
        mFullscreen = on;
        return true;
    }
    void SetTitle(const std::string& title) override { mTitle = title; }
    void ShowCursor(bool) override {}
    void SetCursor(const boost::shared_ptr<TTexture>&, int, int) override {}

    void PollEvents(std::deque<TEvent>&) override {}

    void BeginFrame(bool seen) override {
        if (!mRenderer) return;
        // The current renderer is global state, so it is set again for each frame before the draw
        // list starts.
        RenderDevice::SetRenderer(mRenderer, false, mSurface);
        DrawList::BeginFrame(seen);
    }

    void DrawWholeNextFrame() override { DrawList::Invalidate(); }

    void EndFrame() override {
        if (!mRenderer) return;
        // An unchanged frame is not counted, yet it still marks the picture as readable below.
        if (DrawList::EndFrame()) ++mDrawnFrames;
        mHasFrame = true;
    }

    bool ReadPixel(int x, int y, unsigned& argb) const override {
        if (!mHasFrame || x < 0 || y < 0 || x >= FrameCapture::kWidth || y >= FrameCapture::kHeight) return false;
        // The pitch is in bytes and may include padding, so the row is found with a byte pointer
        // before the cast to 32-bit pixels.
        argb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mSurface->pixels) + y * mSurface->pitch)[x];
        return true;
    }
    bool SaveScreenshot(const std::string& path) const override {
        return mHasFrame && FrameCapture::SavePng(mSurface, path);
    }

    std::string GetClipboardText() const override { return mClipboard; }
    void SetClipboardText(const std::string& text) override { mClipboard = text; }

    bool IsHeadless() const override { return true; }

private:
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    bool mHasFrame = false;
    bool mFullscreen = false;
    std::string mTitle;
    std::string mClipboard;
};

}  // namespace

// No surface or renderer exists until Open is called.
std::unique_ptr<Display> CreateHeadlessDisplay() { return std::unique_ptr<Display>(new HeadlessDisplay); }
