/*
 * Plays the game's sounds through OpenAL. A device and context are opened first, then setUp
 * prepares the distance model, the optional reverb and low-pass, the resampler and one silent
 * looping source per ambience bed. From then on started adds a voice for a clip, stopped removes a
 * source's main voice, and present moves the listener, fades the beds and refreshes or drops the
 * voices. Samples go through buffer, which keeps them by clip name for reuse. Without a context
 * the playing methods do nothing, so a game with no audio device runs silent.
 */
#include "engine/window/OpenAlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioWorld.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"

#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#include <dlfcn.h>
#include <AL/efx.h>
#endif

#ifndef AL_SOURCE_RESAMPLER_SOFT
// Fallback for headers that lack the token, as is the next one. Both reach the library only after
// their extension was found at run time: otherwise resampler_ stays -1 and sourceDistanceModel_
// false.
#define AL_SOURCE_RESAMPLER_SOFT 0x1212
#endif
#ifndef AL_SOURCE_DISTANCE_MODEL
#define AL_SOURCE_DISTANCE_MODEL 0x200
#endif

namespace engine {

namespace {
#ifndef __EMSCRIPTEN__
// EFX and loopback entry points, looked up once a device says it has them.
struct Entry {
    // The pointers from here to filterf are needed together: loadEffects leaves efx_ false if one
    // of them is null, so code guarded by efx_ calls them unchecked.
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF slotf = nullptr;
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    // These three belong to the loopback device and are filled by openLoopback.
    LPALCLOOPBACKOPENDEVICESOFT loopbackOpen = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    LPALGETSTRINGISOFT resamplerName = nullptr;
};
// One table for the process, shared by loadEffects, chooseResampler, openLoopback and render.
Entry& entry() {
    static Entry e;
    return e;
}
template <class F>
void lookUp(F& f, const char* name) {
    // A name the library does not know gives null, which the callers test for. Entry points may
    // depend on the context, so setUp makes it current before the lookups.
    f = reinterpret_cast<F>(alGetProcAddress(name));
}
#endif

#ifndef __EMSCRIPTEN__
// Installed as ALSA's error handler, so the signature has to match that library's callback type,
// variable arguments included.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// OpenAL Soft writes its own warnings to stderr unless told otherwise, and so does the ALSA
// library it loads when it probes a device that is not there; the game's log is the one place
// a player reads about sound. A log level the user set is kept.
void quietLibrary() {
    // The last argument, 0, keeps a value already in the environment. This has to come before the
    // first call into the library, which reads the variable as it starts up.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifndef __EMSCRIPTEN__
    (void)alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT");  // loads the library's backends
    // RTLD_NOLOAD gives a handle only if the library is already in the process, which is why the
    // backends are loaded first. The dlclose below gives back this one reference, not the
    // library's own.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsa);
        dlclose(alsa);
    }
#endif
}

// The current content library's folder wins over the directory compiled in. Without a folder set
// by the caller, buffer asks here again for each clip it has not cached.
std::filesystem::path soundFolder() {
    if (ContentLibrary* lib = ContentLibrary::current()) return lib->root() / "sounds";
    return std::filesystem::path(TENDAYS_CONTENT_DIR) / "sounds";
}

// The island's beds: clip and level, with the mission score last.
struct BedKind {
    const char* clip;
    float level;
};
// The order is a contract with presentBeds, whose weights run surf, wind, forest, cave and a
// constant 1 for the score. setUp fills beds_ in the same order, so one index serves all three
// arrays, and kScore must stay the index of the last entry.
constexpr BedKind kBeds[] = {{Ambience::kBedClips[0], 0.55f}, {Ambience::kBedClips[1], 0.45f},
                             {Ambience::kBedClips[2], 0.5f},  {Ambience::kBedClips[3], 0.5f},
                             {Ambience::kScoreClip, 0.35f}};
constexpr size_t kScore = 4;
}  // namespace

// Sources go first, because OpenAL refuses to delete a buffer or an effect slot that a source
// still uses. With no context there are no AL objects, at most a device whose setup failed.
OpenAlAudio::~OpenAlAudio() {
    if (!context_) {
        if (device_) alcCloseDevice(device_);
        return;
    }
    alcMakeContextCurrent(context_);
    stopAll();
    for (Bed& b : beds_) alDeleteSources(1, &b.source);
    for (auto& [name, id] : buffers_) alDeleteBuffers(1, &id);
#ifndef __EMSCRIPTEN__
    if (efx_) {
        entry().deleteSlots(1, &reverbSlot_);
        entry().deleteEffects(1, &reverbEffect_);
        entry().deleteFilters(1, &lowpass_);
    }
#endif
    // The context is let go before it is destroyed and destroyed before the device is closed,
    // since alcCloseDevice fails while the device still has contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool OpenAlAudio::open(std::string& error) {
    quietLibrary();
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
        error = "no audio device";
        return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    return setUp(error);
}

bool OpenAlAudio::openLoopback(int rate, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)rate;
    error = "this OpenAL has no loopback device";
    return false;
#else
    quietLibrary();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
        return false;
    }
    Entry& e = entry();
    // Looked up on a null device because none exists yet: the first of these functions is the one
    // that opens it.
    e.loopbackOpen = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    e.formatSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    e.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!e.loopbackOpen || !e.formatSupported || !e.renderSamples) {
        error = "the loopback device's functions are missing";
        return false;
    }
    device_ = e.loopbackOpen(nullptr);
    if (!device_) {
        error = "the loopback device did not open";
        return false;
    }
    // Asked before the context is made, since render hands out a buffer laid out for exactly this
    // format. On failure device_ stays set and the destructor closes it.
    if (!e.formatSupported(device_, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "the loopback device cannot mix stereo floats at " + std::to_string(rate) + " Hz";
        return false;
    }
    // Plain stereo panning, no head model: a test reads the two channels apart.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    context_ = alcCreateContext(device_, attrs);
    return setUp(error);
#endif
}

std::vector<float> OpenAlAudio::render(int frames) {
    // Two floats per frame: 480 frames give 960 samples. A count of zero or less gives an empty
    // vector, and without a context or the loopback function the samples stay silent.
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
#ifndef __EMSCRIPTEN__
    if (context_ && entry().renderSamples && frames > 0) entry().renderSamples(device_, out.data(), frames);
#endif
    return out;
}

bool OpenAlAudio::setUp(std::string& error) {
    if (!context_ || !alcMakeContextCurrent(context_)) {
        error = "the audio device opened but took no context";
        // context_ is cleared on failure because a null context_ is what tells the other methods
        // to do nothing.
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    // The model for the whole context. Where the per-source extension exists, place can give a
    // source the linear curve instead; elsewhere linear sources follow this one too.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    sourceDistanceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model");
    if (sourceDistanceModel_) alEnable(AL_SOURCE_DISTANCE_MODEL);
    loadEffects();
    chooseResampler();
    for (const BedKind& k : kBeds) {
        Bed b{k.clip, 0};
        alGenSources(1, &b.source);
        // A bed has no place in the world: fixed at the listener, it stays centred however the
        // camera moves. It has no buffer yet; presentBeds attaches one when the bed first becomes
        // audible.
        alSourcei(b.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(b.source, AL_POSITION, 0, 0, 0);
        alSourcei(b.source, AL_LOOPING, AL_TRUE);
        alSourcef(b.source, AL_GAIN, 0);
        if (resampler_ >= 0) alSourcei(b.source, AL_SOURCE_RESAMPLER_SOFT, resampler_);
#ifndef __EMSCRIPTEN__
        // The score gets no reverb send, so a cave echoes the ambience but not the music.
        if (efx_ && &k != &kBeds[kScore]) alSource3i(b.source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(reverbSlot_), 0, AL_FILTER_NULL);
#endif
        beds_.push_back(b);
    }
    alGetError();
    return true;
}

void OpenAlAudio::chooseResampler() {
#ifndef __EMSCRIPTEN__
    // The clips are 22.05 kHz: the library's default (linear) resampling leaves their highs'
    // mirror images audible above them at 44.1 or 48 kHz, a band-limited sinc does not.
    if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return;
    lookUp(entry().resamplerName, "alGetStringiSOFT");
    if (!entry().resamplerName) return;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    // The first sinc listed is the shortest ("11th order Sinc" in 1.19): enough, and cheap.
    for (ALint i = 0; i < count && resampler_ < 0; ++i) {
        const ALchar* name = entry().resamplerName(AL_RESAMPLER_NAME_SOFT, i);
        if (name && std::string(name).find("Sinc") != std::string::npos) resampler_ = i;
    }
#endif
}

void OpenAlAudio::loadEffects() {
#ifndef __EMSCRIPTEN__
    if (!alcIsExtensionPresent(device_, "ALC_EXT_EFX")) return;
    Entry& e = entry();
    lookUp(e.genEffects, "alGenEffects");
    lookUp(e.deleteEffects, "alDeleteEffects");
    lookUp(e.effecti, "alEffecti");
    lookUp(e.effectf, "alEffectf");
    lookUp(e.genSlots, "alGenAuxiliaryEffectSlots");
    lookUp(e.deleteSlots, "alDeleteAuxiliaryEffectSlots");
    lookUp(e.sloti, "alAuxiliaryEffectSloti");
    lookUp(e.slotf, "alAuxiliaryEffectSlotf");
    lookUp(e.genFilters, "alGenFilters");
    lookUp(e.deleteFilters, "alDeleteFilters");
    lookUp(e.filteri, "alFilteri");
    lookUp(e.filterf, "alFilterf");
    if (!e.genEffects || !e.deleteEffects || !e.effecti || !e.effectf || !e.genSlots || !e.deleteSlots || !e.sloti ||
        !e.slotf || !e.genFilters || !e.deleteFilters || !e.filteri || !e.filterf)
        return;
    // OpenAL holds an error until it is read. Clearing the flag here lets the single check at the
    // end cover every call between: one failure leaves efx_ false.
    alGetError();
    // A rock hall: long, dense and dark.
    e.genEffects(1, &reverbEffect_);
    e.effecti(reverbEffect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    e.effectf(reverbEffect_, AL_REVERB_DECAY_TIME, 2.9f);
    e.effectf(reverbEffect_, AL_REVERB_DENSITY, 1.0f);
    e.effectf(reverbEffect_, AL_REVERB_DIFFUSION, 1.0f);
    e.effectf(reverbEffect_, AL_REVERB_GAIN, 0.45f);
    e.effectf(reverbEffect_, AL_REVERB_GAINHF, 0.4f);
    e.effectf(reverbEffect_, AL_REVERB_REFLECTIONS_DELAY, 0.015f);
    e.effectf(reverbEffect_, AL_REVERB_LATE_REVERB_GAIN, 1.4f);
    e.effectf(reverbEffect_, AL_REVERB_LATE_REVERB_DELAY, 0.022f);
    e.genSlots(1, &reverbSlot_);
    e.sloti(reverbSlot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(reverbEffect_));
    // The slot starts silent; presentBeds sets its gain from the cave weight.
    e.slotf(reverbSlot_, AL_EFFECTSLOT_GAIN, 0.0f);
    e.genFilters(1, &lowpass_);
    e.filteri(lowpass_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    efx_ = alGetError() == AL_NO_ERROR;
#endif
}

bool OpenAlAudio::toOpenAl(const Vector3& v, float out[3]) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    out[0] = v.x;
    out[1] = v.y;
    // Negating z changes the handedness: a point 5 ahead, (0, 0, 5), becomes (0, 0, -5).
    // Directions are converted the same way as positions.
    out[2] = -v.z;
    return true;
}

ALuint OpenAlAudio::buffer(const std::string& clip) {
    // A clip whose upload failed is cached as well, as 0, so it is not read again. Callers must
    // take 0 as no sound.
    if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    WavSound sound;
    std::string error;
    const std::filesystem::path file = (soundFolder_.empty() ? soundFolder() : soundFolder_) / (clip + ".wav");
    if (!WavFile::read(file, sound, error)) {
        // A clip without its file still sounds like what it is named after, made on the spot.
        Log::warning("The sound " + clip + " is made from its name: " + error);
        // One second stands unless the content library has an asset that gives the clip's length.
        float seconds = 1.0f;
        if (ContentLibrary* lib = ContentLibrary::current())
            if (auto asset = lib->asset<AudioClip>("AudioClip", clip)) seconds = asset->length;
        sound.samples = SoundSynth::make(clip, seconds);
        sound.sampleRate = SoundSynth::kSampleRate;
    }
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    // Mono 16-bit samples take two bytes each, so 22050 samples make 44100 bytes.
    alBufferData(id, AL_FORMAT_MONO16, sound.samples.data(), static_cast<ALsizei>(sound.samples.size() * 2),
                 sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        id = 0;
    }
    buffers_[clip] = id;
    return id;
}

void OpenAlAudio::place(ALuint source, const AudioVoiceItem& item) {
    // The negated test sends a NaN blend down the 2D path too. There the source sits on the
    // listener without rolloff and plays at its plain gain.
    if (!(item.spatialBlend > 0)) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        return;
    }
    float p[3];
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    // A partial blend draws the source towards the listener: at 0.5 an object 10 units away is
    // placed 5 away in the same direction. If the result is not finite, the source stays where it
    // was.
    const Vector3 at = listener_ + (item.position - listener_) * std::min(item.spatialBlend, 1.0f);
    if (toOpenAl(at, p)) alSourcefv(source, AL_POSITION, p);
    // The reference distance is kept above zero and the maximum no smaller than it: a minimum of 5
    // with a maximum of 2 gives 5 and 5. Values that are not finite become 1 and 500.
    const float nearest = std::isfinite(item.minDistance) ? std::max(item.minDistance, 0.01f) : 1.0f;
    const float farthest = std::isfinite(item.maxDistance) ? std::max(item.maxDistance, nearest) : 500.0f;
    alSourcef(source, AL_REFERENCE_DISTANCE, nearest);
    alSourcef(source, AL_MAX_DISTANCE, farthest);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1);
    if (sourceDistanceModel_)
        alSourcei(source, AL_DISTANCE_MODEL,
                  item.rolloff == AudioSource::Rolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
}

float OpenAlAudio::groupGain(bool music, const AudioVolumes& v) const {
    // Water lowers the effects but not the music. Fully under, effects fall to 0.7 when the
    // low-pass also dulls them, and to 0.4 when volume alone has to do it.
    const float dry = efx_ ? 1.0f - 0.3f * underWater_ : 1.0f - 0.6f * underWater_;
    return kMixLevel * v.master * (music ? v.music : v.effects * dry);
}

// The entry itself stays in voices_; the caller erases it.
void OpenAlAudio::release(Voice& v) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
    v.source = 0;
}

void OpenAlAudio::started(const AudioPlay& play) {
    if (!context_) return;
    const auto* source = dynamic_cast<const AudioSource*>(ObjectTable::get(play.source));
    if (play.oneShot && play.volume <= 0) return;
    alcMakeContextCurrent(context_);
    Voice v;
    v.owner = play.source;
    v.main = !play.oneShot;
    v.gain = std::clamp(play.volume, 0.0f, 1.0f);
    // Read from the object now, because the next frame is not collected yet. If the object is
    // gone, the item's defaults stand.
    if (source) v.item = AudioWorld::itemOf(*source);
    // A source has at most one main voice, so the running one goes first. It is gone even if the
    // new clip turns out to have no buffer.
    if (v.main) stopped(play.source);
    const ALuint buf = buffer(play.clip);
    if (!buf) return;
    // New voices are added at the end, so voices_ is in order of starting and the first one-shot
    // found is the oldest.
    if (static_cast<int>(voices_.size()) >= kMostVoices) {
        // The oldest one-shot gives way; when every voice is a source's main clip, the new one-shot does.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& o) { return !o.main; });
        if (oldest == voices_.end()) return;
        release(*oldest);
        voices_.erase(oldest);
    }
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) return;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buf));
    alSourcei(v.source, AL_LOOPING, v.main && v.item.loop ? AL_TRUE : AL_FALSE);
    // A pitch that is zero, negative or not finite plays at 1; others are held between 0.05 and 8.
    const float pitch = std::isfinite(v.item.pitch) && v.item.pitch > 0 ? std::clamp(v.item.pitch, 0.05f, 8.0f) : 1.0f;
    alSourcef(v.source, AL_PITCH, pitch);
    if (resampler_ >= 0) alSourcei(v.source, AL_SOURCE_RESAMPLER_SOFT, resampler_);
    place(v.source, v.item);
    // volumes_ comes from the last presented frame, so the sound begins near its right level
    // before present next adjusts it.
    alSourcef(v.source, AL_GAIN, (v.main ? v.item.volume : v.gain) * groupGain(v.music(), volumes_));
#ifndef __EMSCRIPTEN__
    if (efx_ && !v.music()) alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(reverbSlot_), 0, AL_FILTER_NULL);
#endif
    alSourcePlay(v.source);
    voices_.push_back(v);
}

void OpenAlAudio::stopped(ObjectHandle source) {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    std::erase_if(voices_, [&](Voice& o) {
        // One-shots started on the same source are left to play out.
        if (!o.main || o.owner != source) return false;
        release(o);
        return true;
    });
}

void OpenAlAudio::stopAll() {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    for (Voice& v : voices_) release(v);
    voices_.clear();
    // The beds keep their sources and are only stopped. The new fader drops the old mix, so the
    // ambience builds up again from its initial state.
    for (Bed& b : beds_) alSourceStop(b.source);
    fader_ = AmbienceFader();
}

void OpenAlAudio::present(const AudioFrame& frame, float seconds) {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    volumes_ = frame.volumes;
    // The last finite position is kept, since place reckons from listener_ and a NaN would spread
    // to the 3D voices.
    if (std::isfinite(frame.listener.position.x) && std::isfinite(frame.listener.position.y) &&
        std::isfinite(frame.listener.position.z))
        listener_ = frame.listener.position;
    float at[3], fwd[3], up[3];
    if (toOpenAl(frame.listener.position, at)) alListenerfv(AL_POSITION, at);
    if (toOpenAl(frame.listener.forward, fwd) && toOpenAl(frame.listener.up, up)) {
        const float orientation[6] = {fwd[0], fwd[1], fwd[2], up[0], up[1], up[2]};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    // Before the voices, because it sets underWater_, which groupGain reads for them, and the
    // low-pass they attach below.
    presentBeds(frame, seconds);

    std::unordered_map<uint64_t, const AudioVoiceItem*> items;
    // Index and generation together, so a new object in a reused slot does not match the old one's
    // voice. Index 2 with generation 3 gives 0x200000003.
    auto key = [](ObjectHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; };
    for (const AudioVoiceItem& item : frame.voices) items[key(item.source)] = &item;
    std::erase_if(voices_, [&](Voice& v) {
        auto it = items.find(key(v.owner));
        // A main voice ends when its source is missing from the frame; a one-shot plays on with
        // the last item it had.
        if (it == items.end() && v.main) {
            release(v);
            return true;
        }
        if (it != items.end()) v.item = *it->second;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // The pause test comes first, so a paused main voice is kept whatever its state. Otherwise
        // a stopped voice has finished and is dropped. One-shots ignore the pause flag.
        if (v.main && v.item.paused) {
            if (state == AL_PLAYING) alSourcePause(v.source);
        } else if (state == AL_PAUSED) {
            alSourcePlay(v.source);
        } else if (state == AL_STOPPED) {
            release(v);
            return true;
        }
        place(v.source, v.item);
        alSourcef(v.source, AL_GAIN, std::clamp((v.main ? v.item.volume : v.gain), 0.0f, 1.0f) *
                                         groupGain(v.music(), frame.volumes));
#ifndef __EMSCRIPTEN__
        // OpenAL copies a filter's settings when it is attached, so it is attached again on each
        // call for new settings to be heard.
        if (efx_ && !v.music()) alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(lowpass_));
#endif
        return false;
    });
    alGetError();
}

void OpenAlAudio::presentBeds(const AudioFrame& frame, float seconds) {
    const AmbienceMix& mix = fader_.step(frame.ambience, seconds);
    underWater_ = mix.underWater;
#ifndef __EMSCRIPTEN__
    if (efx_) {
        entry().slotf(reverbSlot_, AL_EFFECTSLOT_GAIN, mix.cave);
        entry().filterf(lowpass_, AL_LOWPASS_GAIN, 1.0f);
        // The highs fall from 1 in the open to 0.07 fully under water.
        entry().filterf(lowpass_, AL_LOWPASS_GAINHF, 1.0f - 0.93f * mix.underWater);
    }
#endif
    const float weights[] = {mix.surf, mix.wind, mix.forest, mix.cave, 1.0f};
    for (size_t i = 0; i < beds_.size(); ++i) {
        Bed& b = beds_[i];
        const bool music = i == kScore;
        // With a surf weight of 0.5, volumes at 1 and the listener above water, the first bed gets
        // 0.55 * 0.5 * 0.7 = 0.1925. Away from the island the gain is 0, for the score too.
        const float gain = mix.island ? kBeds[i].level * weights[i] * groupGain(music, frame.volumes) : 0.0f;
        ALint state = 0;
        alGetSourcei(b.source, AL_SOURCE_STATE, &state);
        // An inaudible bed is stopped rather than played at gain 0, so its clip begins from the
        // start when it returns.
        if (gain <= 0.0f) {
            if (state == AL_PLAYING) alSourceStop(b.source);
            continue;
        }
        if (state != AL_PLAYING) {
            const ALuint buf = buffer(b.clip);
            if (!buf) continue;
            alSourcei(b.source, AL_BUFFER, static_cast<ALint>(buf));
            alSourcePlay(b.source);
        }
        alSourcef(b.source, AL_GAIN, gain);
#ifndef __EMSCRIPTEN__
        if (efx_ && !music) alSourcei(b.source, AL_DIRECT_FILTER, static_cast<ALint>(lowpass_));
#endif
    }
}

}  // namespace engine
