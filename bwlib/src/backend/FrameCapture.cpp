/*
 * Copies the renderer's finished picture into a CPU pixel array, from which single pixels and PNG
 * files are then served. An empty array means no capture, so reads and saves fail until a grab
 * succeeds.
 */
#include "backend/FrameCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

bool FrameCapture::Grab(SDL_Renderer* renderer) {
    if (!renderer) return false;
    mPixels.resize(static_cast<size_t>(kWidth) * kHeight);  // every pixel is read back
    SDL_Rect all = {0, 0, kWidth, kHeight};
    // The pitch is in bytes: 800 pixels of 4 bytes make 3200 per row.
    if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, mPixels.data(), kWidth * 4) != 0) {
        // A failed read empties the capture, so old or partial pixels are not handed out as a
        // picture.
        mPixels.clear();
        return false;
    }
    return true;
}

bool FrameCapture::ReadPixel(int x, int y, unsigned& argb) const {
    if (mPixels.empty() || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
    argb = mPixels[static_cast<size_t>(y) * kWidth + x];
    return true;
}

bool FrameCapture::SavePng(const std::string& path) const {
    if (mPixels.empty() || path.empty()) return false;
    // The surface borrows mPixels without copying, so freeing it leaves the capture intact.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(mPixels.data()), kWidth, kHeight,
                                                              32, kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = SavePng(surface, path);
    SDL_FreeSurface(surface);
    return ok;
}

bool FrameCapture::SavePng(SDL_Surface* surface, const std::string& path) {
    if (!surface || path.empty()) return false;
    std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::error_code ec;
        // An error here is not reported by itself; the write below then fails and prints the
        // message.
        std::filesystem::create_directories(target.parent_path(), ec);
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "screenshot: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    return ok;
}
