// Sounds, their volume groups and a small keyed sound map.
//
// Every sound belongs to a type (volume group): 1000 and 0 are sound effects,
// 1001 is music and voices; any other type has its own volume (1.0 until set).
// What is heard is the type volume times the master volume.
//
// Without an audio device (headless runs, SDL_AUDIODRIVER=dummy, or a device
// that will not open) nothing is heard but every sound keeps its state: a
// sound that was played stays "playing" until it is killed or paused, so the
// game behaves the same and tests can read what happened.
#pragma once

#include <map>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/str.h"

// Opens the audio output once. The platform calls it at start-up (headless
// true keeps the output silent); without that call the first sound opens it
// lazily, silent when SDL_AUDIODRIVER is "dummy". Calling it again does nothing.
void BwSoundInit(bool headless);
// Stops every sound and closes the output; sounds still held keep working silently.
void BwSoundShutdown();
// True while sound goes to a real device.
bool BwSoundIsAudible();

struct BwSoundData;

class TSound {
public:
    // A new handle on the sound file at the data-relative path, with or
    // without ".ogg", found case-insensitively. The decoded data is shared
    // between handles of the same file. A file that is missing or cannot be
    // decoded gives an empty sound: every call works and nothing is heard.
    // The flag (preload) is accepted for the callers' sake; every sound is
    // decoded when it is first got. Never returns null.
    static boost::shared_ptr<TSound> Get(const str& path, bool preload = true, int type = 1000);

    ~TSound();  // the last release of a playing handle stops it

    // One voice per handle: playing again restarts it from the beginning.
    void Play(bool loop = false);
    // true pauses a playing sound, false resumes it where it was.
    void Pause(bool pause);
    // Stops the sound; Play starts it from the beginning again.
    void Kill();

    bool IsPlaying() const;  // started, not paused, not killed, not run out
    bool IsPaused() const;
    bool IsLooping() const;
    bool IsEmpty() const;    // no sound data behind the handle
    int GetType() const { return type_; }
    const str& GetPath() const { return path_; }
    // How many times Play was called on this handle.
    int GetPlayCount() const { return playCount_; }

    // The volume the voice is given: type volume x master volume (0..1).
    float GetEffectiveVolume() const;

    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

private:
    TSound(const str& path, int type, const boost::shared_ptr<BwSoundData>& data);
    friend class TSoundManager;
    void ApplyVolume();
    void ForgetVoice();

    str path_;
    int type_ = 1000;
    boost::shared_ptr<BwSoundData> data_;
    int channel_ = -1;       // mixer channel of the voice, -1 none
    bool playing_ = false;   // started and not killed
    bool paused_ = false;
    bool looping_ = false;
    int playCount_ = 0;
};

// Volumes of the sound types and the master volume, applied at once to every
// sound that is playing. Values are clamped to 0..1.
class TSoundManager {
public:
    static TSoundManager* GetInstance();

    static void SetTypeVolume(int type, float volume);
    static float GetVolume(int type);  // 1.0 for a type never set
    static void SetVolume(float master);
    static float GetVolume();          // the master volume

    // Every sound of every type stops (used when the output closes).
    static void KillAll();

private:
    friend class TSound;
    friend void BwSoundShutdown();
    static void Register(TSound* sound);
    static void Unregister(TSound* sound);
    static void UpdateVolumes();
};

// Sounds by key. A key is a sound path with an optional "?group=N" suffix that
// puts the sound in type N (1000 when there is none); the map finds a sound by
// the full key, suffix included.
class TAssetMap {
public:
    void AddAssets(const std::vector<str>& keys);
    void AddAsset(const str& key);
    // The sound under that exact key, or null when it was never added.
    boost::shared_ptr<TSound> GetSound(const str& key) const;
    bool Contains(const str& key) const;
    void Clear();

    // "a/b.ogg?group=1001" -> path "a/b.ogg", type 1001.
    static void SplitKey(const str& key, str& path, int& type);

private:
    std::map<str, boost::shared_ptr<TSound>> sounds_;
};
