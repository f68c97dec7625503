/*
 * Implements playable handles over shared sound data. Each handle keeps its own play, pause and
 * loop state and at most one mixer channel, and is registered with TSoundManager for its whole
 * life so that volume changes and KillAll reach it. On silent output the handle still keeps its
 * state, so callers see a sound as playing until it is killed.
 */
#include "bwlib/sound.h"

#include "bwlib/files.h"
#include "SoundDevice.h"

void BwSoundInit(bool headless) { SoundDevice::Get().Open(headless); }

void BwSoundShutdown() {
    // Sounds are killed first, so they release their channels while the device is still open.
    TSoundManager::KillAll();
    SoundDevice::Get().Close();
}

bool BwSoundIsAudible() { return SoundDevice::Get().GetState() == SoundDevice::kOpen; }

boost::shared_ptr<TSound> TSound::Get(const str& path, bool /*preload*/, int type) {
    // An asset key's "?group=N" names no part of the file.
    int query = path.find('?');
    std::string real = BwResolveWithExtensions(query == str::npos ? path : path.substr(0, query), {".ogg"});
    boost::shared_ptr<BwSoundData> data = SoundDevice::Get().Load(real);
    // Each call makes a new handle, so two users of one file play and stop separately while
    // sharing its decoded data.
    return boost::shared_ptr<TSound>(new TSound(path, type, data));
}

TSound::TSound(const str& path, int type, const boost::shared_ptr<BwSoundData>& data)
    : path_(path), type_(type), data_(data) {
    TSoundManager::Register(this);
}

TSound::~TSound() {
    // Gives up the channel first, so the device keeps no owner pointer to a destroyed sound.
    Kill();
    TSoundManager::Unregister(this);
}

bool TSound::IsEmpty() const { return !data_ || !data_->found; }

void TSound::Play(bool loop) {
    ++playCount_;
    // Playing again restarts the sound: the old voice is halted rather than left to overlap the
    // new one.
    ForgetVoice();
    looping_ = loop;
    paused_ = false;
    playing_ = !IsEmpty();
    if (!playing_) return;
    channel_ = SoundDevice::Get().Play(this, data_->chunk, loop);
    // A mixer channel keeps the volume of its previous sound, so it is set again after each start.
    ApplyVolume();
}

void TSound::Pause(bool pause) {
    if (!playing_ || paused_ == pause) return;
    paused_ = pause;
    // The channel may have been reused after a one-shot ended, so it is touched only while still
    // owned.
    if (SoundDevice::Get().Owns(channel_, this)) SoundDevice::Get().Pause(channel_, pause);
}

void TSound::Kill() {
    ForgetVoice();
    playing_ = false;
    paused_ = false;
}

void TSound::ForgetVoice() {
    SoundDevice::Get().Release(channel_, this);
    channel_ = -1;
}

bool TSound::IsPlaying() const {
    if (!playing_ || paused_) return false;
    SoundDevice& device = SoundDevice::Get();
    if (device.GetState() != SoundDevice::kOpen) return true;  // silent: playing until stopped
    // A one-shot voice runs out; its channel may since play another sound.
    return device.Owns(channel_, this) && device.ChannelPlaying(channel_);
}

bool TSound::IsPaused() const { return playing_ && paused_; }

bool TSound::IsLooping() const { return looping_; }

float TSound::GetEffectiveVolume() const { return TSoundManager::GetVolume(type_) * TSoundManager::GetVolume(); }

void TSound::ApplyVolume() {
    if (SoundDevice::Get().Owns(channel_, this)) SoundDevice::Get().SetChannelVolume(channel_, GetEffectiveVolume());
}
