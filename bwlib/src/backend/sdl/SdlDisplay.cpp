// A real window: the game picture is drawn into an 800 x 600 target texture, then
// scaled to fit the window with black bars (Letterbox), which also maps mouse
// positions back to game pixels. When the renderer SDL picks draws on the CPU
// anyway (a GL driver without a GPU behind it), the game is drawn by our own
// software path into a surface, as headless, and SDL's software renderer only
// shows it. A frame that changed nothing is not shown again.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "backend/Display.h"
#include "backend/FrameCapture.h"
#include "backend/Letterbox.h"
#include "backend/sdl/KeyMap.h"
#include "core/Utf8.h"
#include "bwlib/texture.h"
#include "render/DrawList.h"
#include "render/RenderDevice.h"

namespace {

const int kGameW = FrameCapture::kWidth;
const int kGameH = FrameCapture::kHeight;

// True when the renderer is GL drawn by the CPU (llvmpipe and its kind).
bool IsSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    // SDL's own software renderer counts too, although no GL is involved.
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // The prefix also matches the OpenGL ES renderers. Other backends, such as Direct3D, are taken
    // as hardware.
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    typedef const unsigned char* (*GetString)(unsigned);
    // The function is looked up at run time, so the program needs no direct link to GL. It answers
    // for the current GL context, which is why the renderer has to exist before this test.
    GetString getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Works in one of two modes, chosen once a renderer is picked in Open. In hardware mode the game
// draws straight into mTarget; in software mode mDrawRenderer draws into mSurface, and EndFrame
// uploads that to mTarget. From there both modes share Present. Open must succeed before frames
// have any effect; until then BeginFrame and EndFrame return at once.
class SdlDisplay : public Display {
public:
    ~SdlDisplay() override { Close(); }

    bool Open(int width, int height, bool fullscreen) override {
        // An open window keeps its size and renderer; only the mode is changed.
        if (mWindow) return SetFullscreen(fullscreen);
        // Otherwise SDL would add its own quit event when the last window is closed, and the game
        // would get kQuit on top of kCloseRequest.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "display: %s\n", SDL_GetError());
            return false;
        }
        mVideoInit = true;
        if (width <= 0 || height <= 0) {
            width = kGameW;
            height = kGameH;
        }
        // The desktop kind of full screen keeps the monitor's resolution, and the letterbox does
        // the scaling.
        Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        mWindow = SDL_CreateWindow(mTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!mWindow) {
            std::fprintf(stderr, "display: %s\n", SDL_GetError());
            Close();
            return false;
        }
        const Uint32 vsync = SDL_RENDERER_PRESENTVSYNC;
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        // A driver may refuse vertical sync, so the same renderer is tried again without it. The
        // software renderer below gets the same second chance.
        if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!mRenderer || IsSoftwareGl(mRenderer)) {
            // Drawing through GL on the CPU costs far more than drawing ourselves.
            if (mRenderer) SDL_DestroyRenderer(mRenderer);
            // A window holds one renderer at a time, so the rejected one is destroyed before this
            // point. The flag must be set before MakeTarget and UseRenderer, which both choose
            // their path by it.
            mSoftware = true;
            mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE | vsync);
            if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        }
        // Whatever was made before a failure is released by Close, which accepts a half-built
        // display.
        if (!mRenderer || !MakeTarget()) {
            std::fprintf(stderr, "display: %s\n", SDL_GetError());
            Close();
            return false;
        }
        mFullscreen = fullscreen;
        // The device gets its renderer first, then the draw list is reset so that nothing
        // remembered from an earlier renderer carries over.
        UseRenderer();
        DrawList::Reset();
        // SDL sends SDL_TEXTINPUT only while text input is on, and the kChar events are made from
        // those.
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
        // Empties SDL's queue in one call and appends in arrival order. One SDL event may give no
        // game event, one or several.
        while (SDL_PollEvent(&e)) {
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
                        Present();
                    break;
                case SDL_DISPLAYEVENT: out.push_back(TEvent(TEvent::kDisplayChange)); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    int code = KeyMap::GameKeyCode(e.key.keysym.sym);
                    // Keys without a game code are dropped here; text they may type still arrives
                    // through SDL_TEXTINPUT.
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
                        // A double click gives kMouseDown, kMouseUp, then kMouseDown followed by
                        // extended code 4. A third quick press has a click count of 3 and gives a
                        // plain kMouseDown.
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
                    // A purely horizontal scroll has y 0 and is ignored.
                    if (e.wheel.y == 0) break;
                    int x = 0, y = 0;
                    // The position is queried separately, in the same window coordinates as the
                    // button events.
                    SDL_GetMouseState(&x, &y);
                    // The amount is not passed on: a wheel.y of 3 gives one event with code 2,
                    // just as 1 does.
                    out.push_back(ExtendedMouseEvent(e.wheel.y > 0 ? 2 : 3, x, y));
                    break;
                }
                case SDL_MOUSEMOTION: out.push_back(MouseEvent(TEvent::kMouseMove, e.motion.x, e.motion.y)); break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    // The device forgot its textures: make them again from the CPU copies.
                    RenderDevice::ReleaseDeviceTextures();
                    if (mTarget) SDL_DestroyTexture(mTarget);
                    // Cleared first, so that if MakeTarget fails no dangling texture remains and
                    // the frame methods return early.
                    mTarget = nullptr;
                    MakeTarget();
                    // The new target holds no picture, so comparing with the previous frame would
                    // wrongly skip drawing; the next frame is drawn whole.
                    DrawList::Invalidate();
                    TTexture::NotifyTextureRefresh();
                    break;
                default: break;
            }
        }
    }

    void BeginFrame(bool seen) override {
        if (!mRenderer || !mTarget) return;
        UseRenderer();
        // In software mode there is no target to switch, because mDrawRenderer already draws into
        // mSurface.
        if (!mSoftware) SDL_SetRenderTarget(mRenderer, mTarget);
        DrawList::BeginFrame(seen);
        // Blocks Present and fresh captures until EndFrame, while the picture is incomplete.
        mInFrame = true;
    }

    void DrawWholeNextFrame() override { DrawList::Invalidate(); }

    void EndFrame() override {
        if (!mRenderer || !mTarget) return;
        // Drawing has to finish while the target is still bound; the window becomes the target
        // again afterwards.
        bool drawn = DrawList::EndFrame();
        mInFrame = false;
        if (!mSoftware) SDL_SetRenderTarget(mRenderer, nullptr);
        // The first frame is shown even if nothing was drawn, so the window gets a picture.
        if (!drawn && mHasFrame) return;  // the window already shows this picture
        ++mDrawnFrames;
        mHasFrame = true;
        // Only a changed picture outdates the capture, so repeated reads of a still picture cost
        // one read-back.
        mCaptureFresh = false;
        // The upload must come before Present, which copies from mTarget and not from the surface.
        if (mSoftware) SDL_UpdateTexture(mTarget, nullptr, mSurface->pixels, mSurface->pitch);
        Present();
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
    // The game picture: a target texture of the device, or (software) a surface
    // drawn by our own path and a streaming texture that shows it.
    bool MakeTarget() {
        // The surface and its renderer live in ordinary memory and survive a device reset, so a
        // second call makes only the texture again.
        if (mSoftware && !mSurface) {
            mSurface = SDL_CreateRGBSurfaceWithFormat(0, kGameW, kGameH, 32, SDL_PIXELFORMAT_ARGB8888);
            mDrawRenderer = mSurface ? SDL_CreateSoftwareRenderer(mSurface) : nullptr;
            if (!mDrawRenderer) return false;
        }
        mTarget = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888,
                                    mSoftware ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, kGameW, kGameH);
        if (mTarget) SDL_SetTextureScaleMode(mTarget, SDL_ScaleModeLinear);
        // The picture's alpha must not blend it with the black background; the pixels are copied
        // as they are.
        if (mTarget && mSoftware) SDL_SetTextureBlendMode(mTarget, SDL_BLENDMODE_NONE);
        return mTarget != nullptr;
    }

    void UseRenderer() {
        if (mSoftware) RenderDevice::SetRenderer(mDrawRenderer, false, mSurface);
        else RenderDevice::SetRenderer(mRenderer, true);
    }

    // The finished picture into the window, scaled with black bars.
    void Present() {
        // During a frame the render target may be mTarget itself, and the clear below would wipe
        // the picture being drawn.
        if (!mRenderer || !mTarget || !mHasFrame || mInFrame) return;
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        int w = 0, h = 0;
        // The output size is in real pixels, which can differ from the window size on high-density
        // screens. Mouse positions come in window units, so MouseEvent uses SDL_GetWindowSize
        // instead.
        SDL_GetRendererOutputSize(mRenderer, &w, &h);
        TRect r = Letterbox::PictureRect(w, h);
        SDL_Rect box = {r.left, r.top, r.GetWidth(), r.GetHeight()};
        SDL_RenderCopy(mRenderer, mTarget, nullptr, &box);
        SDL_RenderPresent(mRenderer);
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
        // The shared device and draw list let go first, before any renderer they might use is
        // destroyed. After that, dependents go before what they rest on: the drawing renderer
        // before its surface, the texture before its renderer, the renderer before the window, and
        // the video subsystem last. Each pointer is cleared, so a second call, such as the
        // destructor's after a failed Open, releases nothing twice.
        SDL_Renderer* current = RenderDevice::GetRenderer();
        if (current && (current == mRenderer || current == mDrawRenderer)) RenderDevice::SetRenderer(nullptr, false);
        DrawList::Reset();
        if (mDrawRenderer) SDL_DestroyRenderer(mDrawRenderer);
        mDrawRenderer = nullptr;
        if (mSurface) SDL_FreeSurface(mSurface);
        mSurface = nullptr;
        if (mCursor) SDL_FreeCursor(mCursor);
        mCursor = nullptr;
        if (mTarget) SDL_DestroyTexture(mTarget);
        mTarget = nullptr;
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        mRenderer = nullptr;
        if (mWindow) SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        // SDL counts subsystem starts, so this runs only if Open's own start succeeded.
        if (mVideoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        mVideoInit = false;
    }

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTarget = nullptr;
    bool mSoftware = false;                 // the game is drawn by our software path
    SDL_Surface* mSurface = nullptr;        // software: the game picture
    SDL_Renderer* mDrawRenderer = nullptr;  // software: draws into mSurface
    SDL_Cursor* mCursor = nullptr;
    bool mVideoInit = false;
    bool mFullscreen = false;
    bool mInFrame = false;
    // Set by the first EndFrame; until then there is nothing to present, read or save.
    bool mHasFrame = false;
    std::string mTitle = "Dunehold";
    // Mutable because the const read methods refresh this cached copy on demand.
    mutable FrameCapture mCapture;
    mutable bool mCaptureFresh = false;
};

}  // namespace

// The object starts without a window, and video starts only in Open.
std::unique_ptr<Display> CreateWindowDisplay() { return std::unique_ptr<Display>(new SdlDisplay); }
