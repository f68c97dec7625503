// The finished game picture as the displays keep it for pixel reads and
// screenshots: 800 x 600 pixels, 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

class FrameCapture {
public:
    static const int kWidth = 800;
    static const int kHeight = 600;

    // Reads the renderer's current target into the capture.
    bool Grab(SDL_Renderer* renderer);
    void Clear() { mPixels.clear(); }
    bool IsEmpty() const { return mPixels.empty(); }

    bool ReadPixel(int x, int y, unsigned& argb) const;
    // PNG, making missing folders on the way.
    bool SavePng(const std::string& path) const;
    // The same for a picture that is its own surface (ARGB8888).
    static bool SavePng(SDL_Surface* surface, const std::string& path);

private:
    std::vector<uint32_t> mPixels;
};
