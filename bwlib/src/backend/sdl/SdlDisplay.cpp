// A real window. Where a GPU draws GL, the game picture is drawn into an 800 x 600
// target texture of an accelerated renderer, then scaled to fit the window with
// black bars (Letterbox). Where GL would be drawn by the CPU (no GPU, or a GL
// driver without one behind it), no GL is used at all: the game is drawn by our
// own software path into a surface, as headless, and only the parts of it that
// changed are scaled into the window's own surface and shown (WindowPresenter).
// Letterbox also maps mouse positions back to game pixels. A frame that changed
// nothing is not shown again.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "backend/Display.h"
#include "backend/FrameCapture.h"
#include "backend/Letterbox.h"
#include "backend/sdl/GlProbe.h"
#include "backend/sdl/KeyMap.h"
#include "backend/sdl/WindowPresenter.h"
#include "bwlib/files.h"
#include "core/Utf8.h"
#include "bwlib/texture.h"
#include "render/DrawList.h"
#include "render/RenderDevice.h"

namespace {

const int kGameW = FrameCapture::kWidth;
const int kGameH = FrameCapture::kHeight;

bool EnvOn(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0;
}

// The picture "icon" at the top of the data, when there is one, is the window's icon.
void SetWindowIcon(SDL_Window* window) {
    const std::string file = BwResolveWithExtensions("icon", {".png"});
    SDL_Surface* icon = file.empty() ? nullptr : IMG_Load(file.c_str());
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

class SdlDisplay : public Display {
public:
    ~SdlDisplay() override { Close(); }

    bool Open(int width, int height, bool fullscreen) override {
        if (mWindow) return SetFullscreen(fullscreen);
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "display: %s\n", SDL_GetError());
            return false;
        }
        mVideoInit = true;
        mCanWait = CanWaitForEvents();
        if (width <= 0 || height <= 0) {
            width = kGameW;
            height = kGameH;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        mWindow = SDL_CreateWindow(mTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!mWindow) {
            std::fprintf(stderr, "display: %s\n", SDL_GetError());
            Close();
            return false;
        }
        SetWindowIcon(mWindow);
        const Uint32 vsync = SDL_RENDERER_PRESENTVSYNC;
        if (GlProbe::MayHaveGpuGl(mWindow)) {
            mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
            if (!mRenderer)
                mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (mRenderer && GlProbe::IsSoftwareGl(mRenderer)) {
                // A GPU device, but GL on the CPU all the same.
                SDL_DestroyRenderer(mRenderer);
                mRenderer = nullptr;
            }
        }
        if (!mRenderer) {
            // Drawing through GL on the CPU costs far more than drawing ourselves,
            // and SDL would show the window's own surface through GL too.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            mSoftware = true;
        }
        if (!MakeTarget() || (mSoftware && !SDL_GetWindowSurface(mWindow))) {
            std::fprintf(stderr, "display: %s\n", SDL_GetError());
            Close();
            return false;
        }
        mFullscreen = fullscreen;
        UseRenderer();
        DrawList::Reset();
        SDL_StartTextInput();
        return true;
    }

    bool IsFullscreen() const override {
        if (!mWindow) return mFullscreen;
        // The window itself is asked because the desktop can switch modes too. mFullscreen holds
        // the mode last known to the game, and PollEvents compares the two.
        return (SDL_GetWindowFlags(mWindow) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    }

    bool SetFullscreen(bool on) override {
        if (!mWindow) {
            mFullscreen = on;
            return true;
        }
        if (SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
        // Updated only after SDL succeeds. The size event that follows then finds both values
        // equal and raises no kDisplayChange for a switch the game made itself.
        mFullscreen = on;
        return true;
    }

    void SetTitle(const std::string& title) override {
        // Kept even without a window, since Open creates the window with this title.
        mTitle = title;
        if (mWindow) SDL_SetWindowTitle(mWindow, title.c_str());
    }

    void ShowCursor(bool show) override {
        if (mVideoInit) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }

    void SetCursor(const boost::shared_ptr<TTexture>& texture, int hotX, int hotY) override {
        if (!mVideoInit) return;
        SDL_Cursor* made = nullptr;
        if (texture && !texture->IsEmpty()) {
            TTexture::Impl* pixels = texture->GetImpl();
            // The surface borrows the texture's pixels. SDL_CreateColorCursor makes its own copy,
            // so the surface can be freed right afterwards.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels.data(), pixels->width,
                                                                      pixels->height, 32, pixels->width * 4,
                                                                      SDL_PIXELFORMAT_ARGB8888);
            if (surface) {
                // The hot spot must lie inside the image: with a width of 32, a hotX of 40 becomes
                // 31 and -3 becomes 0.
                hotX = std::max(0, std::min(hotX, texture->GetWidth() - 1));
                hotY = std::max(0, std::min(hotY, texture->GetHeight() - 1));
                made = SDL_CreateColorCursor(surface, hotX, hotY);
                SDL_FreeSurface(surface);
            }
        }
        // The new cursor is put in place before the old one is freed, so the active cursor is not
        // destroyed. A null or empty texture, or a failed creation, ends with the system cursor.
        SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
        if (mCursor) SDL_FreeCursor(mCursor);
        mCursor = made;
    }

    void PollEvents(std::deque<TEvent>& out) override {
        if (!mVideoInit) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) Translate(e, out);
    }

    // One wait on the window system's connection, not a sleep and a poll.
    bool WaitEvents(std::deque<TEvent>& out, unsigned timeoutMs) override {
        if (!mVideoInit || !mCanWait) return false;
        SDL_Event e;
        const int timeout = static_cast<int>(std::min(timeoutMs, 1000u));
        if (SDL_WaitEventTimeout(&e, timeout)) {
            Translate(e, out);
            PollEvents(out);
        }
        return true;
    }

    // One SDL event as game events.
    void Translate(const SDL_Event& e, std::deque<TEvent>& out) {
        switch (e.type) {
            case SDL_QUIT: out.push_back(TEvent(TEvent::kQuit)); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(TEvent(TEvent::kCloseRequest));
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(TEvent(TEvent::kActivate, 0));
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(TEvent(TEvent::kActivate, 1));
                else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) out.push_back(TEvent(TEvent::kDisplayChange));
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && IsFullscreen() != mFullscreen) {
                    // Full screen was switched outside the game (the desktop's own keys).
                    mFullscreen = IsFullscreen();
                    out.push_back(TEvent(TEvent::kDisplayChange));
                }
                // The window shows the finished picture again, without a new frame.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Present(true);
                break;
            case SDL_DISPLAYEVENT: out.push_back(TEvent(TEvent::kDisplayChange)); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int code = KeyMap::GameKeyCode(e.key.keysym.sym);
                if (code == 0) break;
                out.push_back(TEvent(e.type == SDL_KEYDOWN ? TEvent::kKeyDown : TEvent::kKeyUp, code,
                                     KeyMap::GameModifiers(e.key.keysym.mod)));
                break;
            }
            case SDL_TEXTINPUT:
                // Typed text (UTF-8): one event per character, control characters left out.
                for (int cp : Utf8::Decode(e.text.text))
                    if (cp >= 32 && cp != 127) out.push_back(TEvent(TEvent::kChar, cp));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    out.push_back(MouseEvent(down ? TEvent::kMouseDown : TEvent::kMouseUp, e.button.x, e.button.y));
                    // The second press of a double click also reaches the extended handler.
                    if (down && e.button.clicks == 2)
                        out.push_back(ExtendedMouseEvent(4, e.button.x, e.button.y));
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    out.push_back(ExtendedMouseEvent(down ? 0 : 1, e.button.x, e.button.y));
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.y == 0) break;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                out.push_back(ExtendedMouseEvent(e.wheel.y > 0 ? 2 : 3, x, y));
                break;
            }
            case SDL_MOUSEMOTION: out.push_back(MouseEvent(TEvent::kMouseMove, e.motion.x, e.motion.y)); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                if (mSoftware) break;
                // The device forgot its textures: make them again from the CPU copies.
                RenderDevice::ReleaseDeviceTextures();
                if (mTarget) SDL_DestroyTexture(mTarget);
                mTarget = nullptr;
                MakeTarget();
                DrawList::Invalidate();
                TTexture::NotifyTextureRefresh();
                break;
            default: break;
        }
    }

    void BeginFrame(bool seen) override {
        if (!Ready()) return;
        UseRenderer();
        if (!mSoftware) SDL_SetRenderTarget(mRenderer, mTarget);
        DrawList::BeginFrame(seen);
        mInFrame = true;
    }

    void DrawWholeNextFrame() override { DrawList::Invalidate(); }

    void EndFrame() override {
        if (!Ready()) return;
        bool drawn = DrawList::EndFrame();
        mInFrame = false;
        if (!mSoftware) SDL_SetRenderTarget(mRenderer, nullptr);
        if (!drawn && mHasFrame) return;  // the window already shows this picture
        ++mDrawnFrames;
        const bool first = !mHasFrame;
        mHasFrame = true;
        mCaptureFresh = false;
        Present(first || mPresentWhole);
    }

    bool ReadPixel(int x, int y, unsigned& argb) const override {
        if (mSoftware) {
            if (!mHasFrame || x < 0 || y < 0 || x >= kGameW || y >= kGameH) return false;
            // Rows are mSurface->pitch bytes apart, so the offset is applied to a byte pointer
            // before indexing pixels.
            argb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mSurface->pixels) + y * mSurface->pitch)[x];
            return true;
        }
        // Reading back from the device is slow, so it happens on demand and the copy is reused for
        // later pixels.
        return RefreshCapture() && mCapture.ReadPixel(x, y, argb);
    }
    bool SaveScreenshot(const std::string& path) const override {
        if (mSoftware) return mHasFrame && FrameCapture::SavePng(mSurface, path);
        return RefreshCapture() && mCapture.SavePng(path);
    }

    std::string GetClipboardText() const override {
        if (!mVideoInit || !SDL_HasClipboardText()) return std::string();
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        // SDL allocated this text, so it is released with SDL_free once it has been copied.
        SDL_free(text);
        return result;
    }
    void SetClipboardText(const std::string& text) override {
        if (mVideoInit) SDL_SetClipboardText(text.c_str());
    }

    bool IsHeadless() const override { return false; }

private:
    // Drivers whose SDL waits on the connection itself; on others SDL's wait
    // polls every millisecond, which costs more than sleeping to the next frame.
    static bool CanWaitForEvents() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver) return false;
        for (const char* waits : {"x11", "wayland", "windows", "cocoa"})
            if (std::strcmp(driver, waits) == 0) return true;
        return false;
    }

    bool Ready() const { return mSoftware ? mDrawRenderer != nullptr : mRenderer && mTarget; }

    // The game picture: a target texture of the device, or (software) a surface
    // drawn by our own path.
    bool MakeTarget() {
        if (mSoftware) {
            if (!mSurface) {
                mSurface = SDL_CreateRGBSurfaceWithFormat(0, kGameW, kGameH, 32, SDL_PIXELFORMAT_ARGB8888);
                mDrawRenderer = mSurface ? SDL_CreateSoftwareRenderer(mSurface) : nullptr;
            }
            return mDrawRenderer != nullptr;
        }
        mTarget = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kGameW, kGameH);
        if (mTarget) SDL_SetTextureScaleMode(mTarget, SDL_ScaleModeLinear);
        return mTarget != nullptr;
    }

    void UseRenderer() {
        if (mSoftware) RenderDevice::SetRenderer(mDrawRenderer, false, mSurface);
        else RenderDevice::SetRenderer(mRenderer, true);
    }

    // The finished picture into the window, scaled with black bars: on the
    // software path only what the last frame changed, unless whole.
    void Present(bool whole) {
        if (!Ready() || !mHasFrame || mInFrame) return;
        const double start = mPresentStats ? ThreadCpuUs() : 0;
        if (mSoftware) {
            SDL_Surface* window = SDL_GetWindowSurface(mWindow);
            if (!window) return;
            // A new surface (the window changed size) holds nothing yet.
            if (window != mWindowSurface || window->w != mWindowW || window->h != mWindowH) whole = true;
            mWindowSurface = window;
            mWindowW = window->w;
            mWindowH = window->h;
            if (!PresentSurface(window, whole)) return;
        } else {
            SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
            SDL_RenderClear(mRenderer);
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(mRenderer, &w, &h);
            TRect r = Letterbox::PictureRect(w, h);
            SDL_Rect box = {r.left, r.top, r.GetWidth(), r.GetHeight()};
            SDL_RenderCopy(mRenderer, mTarget, nullptr, &box);
            SDL_RenderPresent(mRenderer);
            mWindowW = w;
            mWindowH = h;
            mPresentedPixels += static_cast<unsigned long long>(w) * h;
        }
        if (mPresentStats) {
            mPresentUs += ThreadCpuUs() - start;
            ReportPresents();
        }
    }

    // The changed parts of the picture (or all of it) into the window's surface,
    // through a shadow of our pixel layout when the window's is another.
    bool PresentSurface(SDL_Surface* window, bool whole) {
        const SDL_PixelFormat* f = window->format;
        const bool ours = f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0xFF00u && f->Bmask == 0xFFu;
        SDL_Surface* out = window;
        if (!ours) {
            if (!mShadow || mShadow->w != window->w || mShadow->h != window->h) {
                if (mShadow) SDL_FreeSurface(mShadow);
                mShadow = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
                if (!mShadow) return false;
                SDL_SetSurfaceBlendMode(mShadow, SDL_BLENDMODE_NONE);
            }
            out = mShadow;
        }
        mChanged.clear();
        for (const SDL_Rect& r : DrawList::LastChanged()) mChanged.push_back(WindowPresenter::Rect{r.x, r.y, r.w, r.h});
        if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
        const std::vector<WindowPresenter::Rect>& written = mPresenter.Present(PixelsOf(mSurface), PixelsOf(out), mChanged, whole);
        if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
        if (written.empty()) return false;
        mWritten.clear();
        for (const WindowPresenter::Rect& r : written) {
            SDL_Rect at = {r.x, r.y, r.w, r.h};
            if (out != window) {
                SDL_Rect to = at;
                SDL_BlitSurface(out, &at, window, &to);
            }
            mWritten.push_back(at);
            mPresentedPixels += static_cast<unsigned long long>(r.w) * r.h;
        }
        SDL_UpdateWindowSurfaceRects(mWindow, mWritten.data(), static_cast<int>(mWritten.size()));
        return true;
    }

    static WindowPresenter::Pixels PixelsOf(SDL_Surface* s) {
        WindowPresenter::Pixels p;
        p.pixels = static_cast<uint32_t*>(s->pixels);
        p.width = s->w;
        p.height = s->h;
        p.pitch = s->pitch / 4;
        return p;
    }

    // Processor time of this thread (the X server's wait for a shown frame is not ours).
    static double ThreadCpuUs() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
    }

    // For the window bench: what was shown so far, on standard error, a few times a second.
    void ReportPresents() {
        const Uint32 now = SDL_GetTicks();
        if (static_cast<Sint32>(now - mLastReport) < 250) return;
        mLastReport = now;
        std::fprintf(stderr, "present frames=%u pixels=%llu whole=%d us=%.0f\n", mDrawnFrames, mPresentedPixels,
                     mWindowW * mWindowH, mPresentUs);
    }

    // Window coordinates to game pixels, clamped to the picture.
    TEvent MouseEvent(int type, int wx, int wy) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(mWindow, &w, &h);
        TEvent e(type);
        e.mPoint = Letterbox::WindowToGame(wx, wy, w, h);
        return e;
    }

    // Right button (code 0 down, 1 up), wheel (2 up, 3 down) and double click (4).
    TEvent ExtendedMouseEvent(int code, int wx, int wy) const {
        TEvent e = MouseEvent(TEvent::kExtendedMouse, wx, wy);
        e.mCode = code;
        return e;
    }

    // The finished frame stays in the target texture until the next BeginFrame.
    bool RefreshCapture() const {
        // With no new picture to read, or in the middle of a frame, an earlier capture still
        // serves if there is one.
        if (mCaptureFresh || mInFrame || !mHasFrame) return !mCapture.IsEmpty();
        // The read takes the current target, so mTarget is bound for it and the previous target
        // restored, leaving the renderer as the caller had it.
        SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
        SDL_SetRenderTarget(mRenderer, mTarget);
        mCaptureFresh = mCapture.Grab(mRenderer);
        SDL_SetRenderTarget(mRenderer, previous);
        return mCaptureFresh;
    }

    void Close() {
        SDL_Renderer* current = RenderDevice::GetRenderer();
        if (current && (current == mRenderer || current == mDrawRenderer)) RenderDevice::SetRenderer(nullptr, false);
        DrawList::Reset();
        if (mDrawRenderer) SDL_DestroyRenderer(mDrawRenderer);
        mDrawRenderer = nullptr;
        if (mSurface) SDL_FreeSurface(mSurface);
        mSurface = nullptr;
        if (mShadow) SDL_FreeSurface(mShadow);
        mShadow = nullptr;
        if (mCursor) SDL_FreeCursor(mCursor);
        mCursor = nullptr;
        if (mTarget) SDL_DestroyTexture(mTarget);
        mTarget = nullptr;
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        mRenderer = nullptr;
        mWindowSurface = nullptr;
        if (mPresentStats && mDrawnFrames > 0) {
            mLastReport = SDL_GetTicks() - 1000;
            ReportPresents();
        }
        if (mWindow) SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        if (mVideoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        mVideoInit = false;
    }

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;      // GPU: the window's renderer
    SDL_Texture* mTarget = nullptr;         // GPU: the game picture
    bool mSoftware = false;                 // the game is drawn by our software path
    SDL_Surface* mSurface = nullptr;        // software: the game picture
    SDL_Renderer* mDrawRenderer = nullptr;  // software: draws into mSurface
    WindowPresenter mPresenter;             // software: mSurface into the window
    SDL_Surface* mWindowSurface = nullptr;  // software: the window's, as last shown
    SDL_Surface* mShadow = nullptr;         // software: for a window of another pixel layout
    std::vector<WindowPresenter::Rect> mChanged;
    std::vector<SDL_Rect> mWritten;
    int mWindowW = 0, mWindowH = 0;
    // The window bench: every shown frame whole, and counts on standard error.
    const bool mPresentWhole = EnvOn("DUNEHOLD_PRESENT_WHOLE");
    const bool mPresentStats = EnvOn("DUNEHOLD_PRESENT_STATS");
    Uint32 mLastReport = 0;
    double mPresentUs = 0;  // processor time spent showing frames
    SDL_Cursor* mCursor = nullptr;
    bool mVideoInit = false;
    bool mCanWait = false;  // SDL_WaitEventTimeout sleeps on the window system
    bool mFullscreen = false;
    bool mInFrame = false;
    bool mHasFrame = false;
    std::string mTitle = "Dunehold";
    mutable FrameCapture mCapture;
    mutable bool mCaptureFresh = false;
};

}  // namespace

// The object starts without a window, and video starts only in Open.
std::unique_ptr<Display> CreateWindowDisplay() { return std::unique_ptr<Display>(new SdlDisplay); }
