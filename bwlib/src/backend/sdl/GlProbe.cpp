/*
 * Decides in two steps whether the window gets an accelerated renderer. The first looks for signs
 * that rule a GPU out and answers true when in doubt; the second asks the renderer made on that
 * answer which driver it really got, and Open drops it if that is software.
 */
#include "backend/sdl/GlProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <glob.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace GlProbe {

bool MayHaveGpuGl(SDL_Window* window) {
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty and "0" all mean not forced; "1" or "true" ends the probe here.
    if (software && *software && std::strcmp(software, "0") != 0) return false;
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    if (gallium && (std::strstr(gallium, "llvmpipe") || std::strstr(gallium, "softpipe") || std::strstr(gallium, "swr")))
        return false;
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "dummy") == 0 || std::strcmp(video, "offscreen") == 0) return false;
    glob_t nodes;
    bool device = glob("/dev/dri/renderD*", 0, nullptr, &nodes) == 0 && nodes.gl_pathc > 0;
    globfree(&nodes);
    // The NVIDIA device node counts by itself, since that driver can be present without a render
    // node.
    if (!device && access("/dev/nvidia0", F_OK) != 0) return false;
    SDL_SysWMinfo info;
    // SDL reads the version to know the struct's layout, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // Asked through the X library SDL itself loaded, so the game needs no link to it.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return true;
    typedef int (*QueryExtension)(Display*, const char*, int*, int*, int*);
    QueryExtension query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool direct = true;
    if (query) {
        int op = 0, event = 0, error = 0;
        direct = query(info.info.x11.display, "DRI3", &op, &event, &error) ||
                 query(info.info.x11.display, "DRI2", &op, &event, &error);
    }
    // query points into this library and must not be called after the unload.
    SDL_UnloadObject(x11);
    return direct;
}

bool IsSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // Six characters are compared, so "opengles2" passes as well as "opengl".
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    typedef const unsigned char* (*GetString)(unsigned);
    GetString getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned kGlRenderer = 0x1F01;
    // glGetString answers for the context current on this thread, so the renderer's own must be
    // current.
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"})
        if (std::strstr(name, soft)) return true;
    return false;
}

}  // namespace GlProbe
