// Whether GL would be drawn by a GPU or by the CPU: the window draws with an
// accelerated renderer only where a GPU does the work.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace GlProbe {

// Whether GL on this window could be drawn by a GPU, found without making any
// GL: Mesa told to draw in software, a video driver without GL, no GPU device
// (a render node, or the NVIDIA driver's), or an X server that offers no direct
// rendering (Xvfb, a VNC server) all mean GL on the CPU.
bool MayHaveGpuGl(SDL_Window* window);

// True when the renderer is GL drawn by the CPU after all (llvmpipe and its kind).
bool IsSoftwareGl(SDL_Renderer* renderer);

}  // namespace GlProbe
