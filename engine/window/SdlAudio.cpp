/*
 * Turns started sounds into voices that an SDL device thread sums into mono 16-bit output. The
 * game side makes or looks up a clip's samples, then adds, replaces or removes voices while
 * holding the device lock. SDL calls the callback on its own thread, and the mixer walks the same
 * voice list there, so that list is the state the two sides share. open must succeed first:
 * without a device, starting and stopping do nothing.
 */
#include "engine/window/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/ContentLibrary.h"

namespace engine {

SdlAudio::~SdlAudio() {
    // Closing the device ends the callback before the voices it reads are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (device_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = SoundSynth::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    // Only the frequency may differ from the request; SDL converts the format and channel count,
    // so the mixer can rely on mono 16-bit samples.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    // SDL opens a device paused, so the callback starts running from here on.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
    // A sample takes two bytes, so a buffer of 1024 bytes asks for 512 samples.
    static_cast<SdlAudio*>(self)->mix(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

void SdlAudio::mix(int16_t* out, int count) {
    std::vector<float> acc(static_cast<size_t>(count), 0.0f);
    for (Voice& v : voices_) {
        const auto& s = *v.samples;
        if (s.empty()) continue;
        for (int i = 0; i < count; ++i) {
            auto at = static_cast<size_t>(v.position);
            if (at >= s.size()) {
                if (!v.loop) break;
                // A loop keeps the fraction past its end: position 100.5 in 100 samples resumes at
                // 0.5, so the pitch doesn't drift.
                v.position = std::fmod(v.position, static_cast<double>(s.size()));
                at = static_cast<size_t>(v.position);
            }
            acc[static_cast<size_t>(i)] += static_cast<float>(s[at]) * v.volume;
            v.position += v.rate;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.samples->size()); });
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp(acc[static_cast<size_t>(i)] * kMasterVolume, -32767.0f, 32767.0f));
}

std::shared_ptr<const std::vector<int16_t>> SdlAudio::samplesFor(const std::string& clip, float seconds) {
    // The length is part of the key, in milliseconds: "hit" at 1.5 seconds is kept as "hit#1500",
    // apart from other lengths.
    std::string key = clip + "#" + std::to_string(std::lround(seconds * 1000));
    auto& slot = cache_[key];
    if (!slot) slot = std::make_shared<const std::vector<int16_t>>(SoundSynth::make(clip, seconds));
    return slot;
}

void SdlAudio::started(const AudioPlay& play) {
    if (!device_ || play.volume <= 0) return;
    auto* source = dynamic_cast<AudioSource*>(ObjectTable::get(play.source));
    float seconds = 1.0f;
    if (ContentLibrary* lib = ContentLibrary::current())
        if (auto clip = lib->asset<AudioClip>("AudioClip", play.clip)) seconds = clip->length;
    Voice v;
    // Samples are made before the lock is taken, so slow synthesis doesn't hold up the mixer.
    v.samples = samplesFor(play.clip, seconds);
    v.volume = std::clamp(play.volume, 0.0f, 1.0f);
    v.main = !play.oneShot;
    v.loop = v.main && source && source->loop;
    // Source samples to advance per output sample: pitch 2 on a device at half kSampleRate steps
    // by 4.
    v.rate = (source && source->pitch > 0 ? source->pitch : 1.0) * SoundSynth::kSampleRate / rate_;
    v.source = play.source;
    SDL_LockAudioDevice(device_);
    // Removal and insertion share one lock, so the mixer never hears both main clips.
    if (v.main) std::erase_if(voices_, [&](const Voice& o) { return o.main && o.source == play.source; });
    voices_.push_back(std::move(v));
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stopped(ObjectHandle source) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    std::erase_if(voices_, [&](const Voice& o) { return o.main && o.source == source; });
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stopAll() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    voices_.clear();
    SDL_UnlockAudioDevice(device_);
}

}  // namespace engine
