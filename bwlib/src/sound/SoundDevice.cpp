/*
 * Drives the SDL_mixer output, decodes sound files into shared chunks and records which TSound was
 * last started on each channel. GetState opens the output on first use if Open has not run, and a
 * failed attempt leaves the device silent until Close. The mixer reuses finished channels, so a
 * channel number means something only together with its owner, which Owns and Release check. Close
 * resets the state to unopened, so later use can open the output again.
 */
#include "SoundDevice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include <boost/weak_ptr.hpp>

namespace {

// Never destroyed: sounds held by other process-wide objects are released
// during exit, after ordinary statics are gone.
std::map<std::string, boost::weak_ptr<BwSoundData>>& Cache() {
    // The cache holds weak pointers, so an entry does not keep decoded data alive once its last
    // sound is gone.
    static auto* cache = new std::map<std::string, boost::weak_ptr<BwSoundData>>;
    return *cache;
}

const int kFirstChannels = 32;

}  // namespace

BwSoundData::~BwSoundData() {
    // The chunk is null for silent output, missing files and failed decoding.
    if (chunk) Mix_FreeChunk(chunk);
}

SoundDevice& SoundDevice::Get() {
    static SoundDevice* device = new SoundDevice;  // never destroyed, as the cache
    return *device;
}

void SoundDevice::Open(bool headless) {
    if (state_ != kUnopened) return;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (headless || (driver && std::strcmp(driver, "dummy") == 0)) {
        state_ = kSilent;
        return;
    }
    // Set before the attempts, so each early return below leaves the device silent and later calls
    // do not try again.
    state_ = kSilent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio device (%s); playing silently\n", SDL_GetError());
        return;
    }
    sdlAudioStarted_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "sound: cannot open the audio output (%s); playing silently\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // One owner slot per channel. The size comes from the number the mixer really allocated, not
    // from the number requested.
    owners_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), nullptr);
    state_ = kOpen;
}

void SoundDevice::Close() {
    if (state_ == kOpen) {
        // Playback stops before the output is closed.
        Mix_HaltChannel(-1);
        // Decoded data still held by sounds stays valid; new sounds decode anew.
        Cache().clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Tracked apart from state_, so the audio subsystem is shut down only if this class started
    // it.
    if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioStarted_ = false;
    owners_.clear();
    state_ = kUnopened;
}

SoundDevice::State SoundDevice::GetState() {
    if (state_ == kUnopened) Open(false);
    return state_;
}

// Does not return null: an empty path gives data with found false. A cached entry counts only
// while some sound still holds its data; otherwise the file is loaded again.
boost::shared_ptr<BwSoundData> SoundDevice::Load(const std::string& realPath) {
    boost::shared_ptr<BwSoundData> data(new BwSoundData);
    if (realPath.empty()) return data;
    auto& cache = Cache();
    auto it = cache.find(realPath);
    if (it != cache.end())
        if (boost::shared_ptr<BwSoundData> shared = it->second.lock()) return shared;
    // Silent output skips decoding, so a resolved path counts as found there even though chunk
    // stays null.
    data->found = true;
    if (GetState() == kOpen) {
        data->chunk = Mix_LoadWAV(realPath.c_str());
        if (!data->chunk) {
            std::fprintf(stderr, "sound: cannot decode %s (%s)\n", realPath.c_str(), Mix_GetError());
            data->found = false;
        }
    }
    cache[realPath] = data;
    return data;
}

int SoundDevice::Play(TSound* owner, Mix_Chunk* chunk, bool loop) {
    if (state_ != kOpen || !chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // every channel busy: make more
        int count = Mix_AllocateChannels(static_cast<int>(owners_.size()) * 2);
        owners_.resize(static_cast<size_t>(count), nullptr);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(owners_.size())) return -1;
    // Overwriting the slot ends the claim of the sound that used this channel before, so its old
    // number no longer passes Owns.
    owners_[static_cast<size_t>(channel)] = owner;
    return channel;
}

bool SoundDevice::Owns(int channel, const TSound* owner) const {
    return channel >= 0 && channel < static_cast<int>(owners_.size()) &&
           owners_[static_cast<size_t>(channel)] == owner;
}

bool SoundDevice::ChannelPlaying(int channel) const {
    return state_ == kOpen && channel >= 0 && Mix_Playing(channel) != 0;
}

void SoundDevice::Release(int channel, const TSound* owner) {
    // A stale handle stops here, so it cannot halt a sound that has since taken over the channel.
    if (!Owns(channel, owner)) return;
    if (state_ == kOpen) Mix_HaltChannel(channel);
    owners_[static_cast<size_t>(channel)] = nullptr;
}

void SoundDevice::Pause(int channel, bool pause) {
    if (state_ != kOpen || channel < 0) return;
    if (pause) Mix_Pause(channel);
    else Mix_Resume(channel);
}

void SoundDevice::SetChannelVolume(int channel, float volume) {
    if (state_ != kOpen || channel < 0) return;
    // Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64.
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}
