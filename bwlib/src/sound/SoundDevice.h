// The audio output behind TSound: opened once, silent when there is no device.
#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

struct Mix_Chunk;
class TSound;

// Decoded sound data shared by the handles of one file. A null chunk with
// found true is a sound that exists but is not decoded (silent output).
struct BwSoundData {
    Mix_Chunk* chunk = nullptr;
    bool found = false;
    ~BwSoundData();
};

class SoundDevice {
public:
    enum State { kUnopened, kSilent, kOpen };

    static SoundDevice& Get();

    // Opens the output when that was not tried yet; headless keeps it silent.
    void Open(bool headless);
    void Close();
    State GetState();  // opens lazily
    bool IsOpen() { return GetState() == kOpen; }

    // Shared data of the file at this real path ("" = not found: an empty sound).
    boost::shared_ptr<BwSoundData> Load(const std::string& realPath);

    // Starts the chunk on a free channel for this sound; -1 when it cannot play.
    int Play(TSound* owner, Mix_Chunk* chunk, bool loop);
    // Whether the channel still plays for this owner.
    bool Owns(int channel, const TSound* owner) const;
    bool ChannelPlaying(int channel) const;
    void Release(int channel, const TSound* owner);  // halts it when owned
    void Pause(int channel, bool pause);
    void SetChannelVolume(int channel, float volume);

private:
    State state_ = kUnopened;
    bool sdlAudioStarted_ = false;
    std::vector<TSound*> owners_;
};
