/*
 * Holds pictures as 32-bit pixels in memory, loads them from files and shares them between
 * callers. Get looks first for the same request, then for the same file on disk, and only then
 * decodes the picture. Whoever changes pixels announces it to DrawList first, then marks the
 * texture dirty and raises its version. Separately, a list of listener tasks can be told that
 * textures need refreshing.
 */
#include "bwlib/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>
#include <boost/weak_ptr.hpp>

#include "bwlib/files.h"
#include "render/DrawList.h"
#include "render/RenderDevice.h"

namespace {

// Loaded pictures by their file on disk, so "Script/x" and "script/x" share one.
std::unordered_map<std::string, boost::weak_ptr<TTexture>>& Cache() {
    // The weak pointers let a texture die with its last user; a stale entry stays until a later
    // load replaces it. The map is never deleted, so it remains usable while other statics are
    // destroyed at exit.
    static auto* cache = new std::unordered_map<std::string, boost::weak_ptr<TTexture>>();
    return *cache;
}

std::vector<TTask*>& Listeners() {
    static auto* listeners = new std::vector<TTask*>();
    return *listeners;
}

// Reads a picture file into 0xAARRGGBB pixels; false when it is not a picture.
bool LoadPixels(const std::string& file, TTexture::Impl& impl) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    impl.width = argb->w;
    impl.height = argb->h;
    impl.pixels.assign(static_cast<size_t>(impl.width) * impl.height, 0);
    SDL_LockSurface(argb);
    // Copied row by row because a surface row may be padded beyond width * 4 bytes.
    for (int y = 0; y < impl.height; ++y)
        std::memcpy(&impl.pixels[static_cast<size_t>(y) * impl.width],
                    static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(impl.width) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

// The same request again finds its texture without touching the disk.
std::unordered_map<std::string, boost::weak_ptr<TTexture>>& Requests() {
    static auto* requests = new std::unordered_map<std::string, boost::weak_ptr<TTexture>>();
    return *requests;
}

}  // namespace

TTexture::TTexture() : mImpl(new Impl) { RenderDevice::Register(mImpl.get()); }

// Runs before mImpl is released, so RenderDevice isn't left with a pointer to freed memory.
TTexture::~TTexture() { RenderDevice::Unregister(mImpl.get()); }

// Never returns null: a picture that can't be found or read comes back as an empty texture.
boost::shared_ptr<TTexture> TTexture::Get(const str& path, unsigned /*flags*/) {
    // The same words may name another file once the data roots change.
    std::string request = path.std();
    // The roots become part of the key, so a change of roots makes the old entries miss.
    for (const std::string& root : BwDataRoots()) request += '\n' + root;
    auto asked = Requests().find(request);
    if (asked != Requests().end()) {
        boost::shared_ptr<TTexture> shared = asked->second.lock();
        if (shared) return shared;
    }
    std::string file = BwResolveWithExtensions(path, {".png", ".jpg"});
    if (!file.empty()) {
        auto found = Cache().find(file);
        if (found != Cache().end()) {
            boost::shared_ptr<TTexture> shared = found->second.lock();
            if (shared) {
                // Another spelling led to a file already loaded. Noting this request lets the next
                // one stop at the first lookup.
                Requests()[request] = shared;
                return shared;
            }
        }
    }
    boost::shared_ptr<TTexture> texture(new TTexture);
    texture->mImpl->path = path;
    // A failed texture keeps its path but enters neither map, so asking again tries the disk
    // again.
    if (file.empty() || !LoadPixels(file, *texture->mImpl)) {
        if (!file.empty()) SDL_ClearError();
        texture->mImpl->width = texture->mImpl->height = 0;
        texture->mImpl->pixels.clear();
        return texture;
    }
    Cache()[file] = texture;
    Requests()[request] = texture;
    return texture;
}

boost::shared_ptr<TTexture> TTexture::GetSimple(const str& path) { return Get(path, 0); }

// New pixels are all 0, that is fully transparent. Sizes that are refused still give a texture, an
// empty one.
boost::shared_ptr<TTexture> TTexture::Create(int width, int height, bool /*alpha*/) {
    boost::shared_ptr<TTexture> texture(new TTexture);
    if (width <= 0 || height <= 0) return texture;
    // Sizes come from data (frame rectangles); one beyond what any display can
    // show would only exhaust memory.
    if (width > kMaxSide || height > kMaxSide) {
        std::fprintf(stderr, "texture: %d x %d is too large, left empty\n", width, height);
        return texture;
    }
    texture->mImpl->width = width;
    texture->mImpl->height = height;
    texture->mImpl->pixels.assign(static_cast<size_t>(width) * height, 0);
    return texture;
}

int TTexture::GetWidth() const { return mImpl->width; }
int TTexture::GetHeight() const { return mImpl->height; }
const str& TTexture::GetPath() const { return mImpl->path; }

// Gives direct access to the pixels, with the pitch in pixels and not bytes, or null for an empty
// texture. DrawList is told before the caller can write anything. Follow it with Unlock, which is
// what sets the dirty mark.
uint32_t* TTexture::Lock(int& pitch) {
    if (IsEmpty()) {
        pitch = 0;
        return nullptr;
    }
    DrawList::TextureChanging(mImpl.get());
    ++mImpl->version;
    pitch = mImpl->width;
    return mImpl->pixels.data();
}

void TTexture::Unlock() {
    mImpl->dirty = true;
    ++mImpl->version;
}

uint32_t TTexture::GetPixel(int x, int y) const {
    // Outside the picture reads as transparent black; GetAlpha below answers -1 there, so its
    // callers can tell outside from transparent.
    if (x < 0 || y < 0 || x >= mImpl->width || y >= mImpl->height) return 0;
    return mImpl->pixels[static_cast<size_t>(y) * mImpl->width + x];
}

int TTexture::GetAlpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= mImpl->width || y >= mImpl->height) return -1;
    return static_cast<int>(mImpl->pixels[static_cast<size_t>(y) * mImpl->width + x] >> 24);
}

// Replaces pixels, alpha included, without blending. The rectangle may lie partly or wholly
// outside either picture.
void TTexture::CopyPixels(const TTexture& source, const TRect& srcRect, int destX, int destY) {
    // Clip the source rectangle to the source picture, moving the destination along.
    int left = srcRect.left, top = srcRect.top, right = srcRect.right, bottom = srcRect.bottom;
    // A left edge of -3 with destX 5 becomes left 0 and destX 8, so the remaining pixels land
    // where they would have anyway.
    if (left < 0) { destX -= left; left = 0; }
    if (top < 0) { destY -= top; top = 0; }
    right = std::min(right, source.GetWidth());
    bottom = std::min(bottom, source.GetHeight());
    // Then to this picture.
    if (destX < 0) { left -= destX; destX = 0; }
    if (destY < 0) { top -= destY; destY = 0; }
    // Only the columns right of destX are free: in a picture 100 wide with destX 90 and left 20,
    // right is at most 30.
    right = std::min(right, left + (GetWidth() - destX));
    bottom = std::min(bottom, top + (GetHeight() - destY));
    // Returning before the notice leaves the version and the dirty mark alone when nothing is
    // copied.
    if (right <= left || bottom <= top) return;
    DrawList::TextureChanging(mImpl.get());
    for (int y = top; y < bottom; ++y)
        std::memmove(&mImpl->pixels[static_cast<size_t>(destY + y - top) * mImpl->width + destX],
                     &source.mImpl->pixels[static_cast<size_t>(y) * source.mImpl->width + left],
                     static_cast<size_t>(right - left) * 4);
    mImpl->dirty = true;
    ++mImpl->version;
}

void TTexture::AdoptTextureRefreshListener(TTask* listener) {
    if (!listener) return;
    auto& all = Listeners();
    // A listener is kept once however often it is added, so it gets one call for each refresh.
    if (std::find(all.begin(), all.end(), listener) == all.end()) all.push_back(listener);
}

void TTexture::OrphanTextureRefreshListener(TTask* listener) {
    auto& all = Listeners();
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

void TTexture::NotifyTextureRefresh() {
    // A listener may orphan itself or others while being called: walk a copy and
    // skip the ones that left meanwhile.
    std::vector<TTask*> snapshot = Listeners();
    for (TTask* listener : snapshot) {
        auto& all = Listeners();
        // Compares only the pointer, so a listener that was orphaned and deleted during this round
        // isn't touched. Ones added during the round wait for the next.
        if (std::find(all.begin(), all.end(), listener) == all.end()) continue;
        // A task that returns false has finished and is taken off the list.
        if (!listener->DoTask()) OrphanTextureRefreshListener(listener);
    }
}
