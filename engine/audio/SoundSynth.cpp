/*
 * Synthesises 16-bit samples from nothing but a clip's name and length. kindOf picks a recipe from
 * words in the name, and make runs it sample by sample, shaping tones and filtered noise with
 * decay curves. The name's hash sets both the pitch variation and the noise seed, so equal inputs
 * give equal sounds.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {
// A small deterministic generator, seeded by the clip's name.
struct Noise {
    // Must never be zero: the xorshift steps would then return zero forever. seedOf guarantees
    // this by turning a zero hash into 1.
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
    }
};

uint32_t seedOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ? h : 1;
}

bool has(const std::string& lower, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

// Rises linearly to 1 over the attack, then falls linearly to 0 at the end: with attack 0.08 and
// length 1, t = 0.54 gives 0.5. The lower bound on the divisor matters for the shortest animal
// call, whose length equals its attack.
float envelope(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::max(0.0f, 1.0f - (t - attack) / std::max(1e-3f, length - attack));
}
}  // namespace

SoundSynth::Kind SoundSynth::kindOf(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The first match wins, anywhere in the name, so the order of these tests matters. "Seagull"
    // contains "sea" and is a bird only because birds come before water, and "DeathTheme" is
    // music. The words must be lower case, like n.
    if (has(n, {"click", "tap", "button", "select"})) return Kind::Click;
    if (has(n, {"music", "theme", "song", "ambience", "ambient"})) return Kind::Music;
    if (has(n, {"die", "death", "dead", "fail", "lose"})) return Kind::Death;
    if (has(n, {"yes", "sir", "voice", "talk", "speak", "shout"})) return Kind::Voice;
    if (has(n, {"bird", "crow", "chirp", "seagull", "gull"})) return Kind::Bird;
    if (has(n, {"roar", "growl", "bear", "lion", "wolf", "howl", "bark", "dog", "horse", "neigh", "deer", "sheep",
                 "bleat", "animal", "shark", "gazelle"}))
        return Kind::Animal;
    if (has(n, {"water", "splash", "swim", "wave", "sea", "dive"})) return Kind::Water;
    if (has(n, {"chop", "axe", "hit", "wood", "tree", "stone", "rock", "punch", "attack", "bite", "fall"})) return Kind::Hit;
    if (has(n, {"step", "foot", "walk", "run"})) return Kind::Step;
    if (has(n, {"engine", "motor", "raft", "paddle", "row"})) return Kind::Engine;
    return Kind::Chime;
}

std::vector<int16_t> SoundSynth::make(const std::string& name, float seconds) {
    const Kind kind = kindOf(name);
    Noise noise{seedOf(name)};
    // A pitch factor from 0.85 to just under 1.15; a hash ending in 500 gives 1.
    const float variation = 0.85f + 0.3f * (static_cast<float>(seedOf(name) % 1000) / 1000.0f);
    // A NaN or infinite length counts as zero and so becomes the 0.08 second minimum; it must not
    // reach the conversion to a sample count. A 60 second clip is cut to 12, or 264600 samples.
    float length = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.08f, kMaxSeconds);
    if (kind == Kind::Click) length = std::min(length, 0.09f);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    std::vector<int16_t> out(count);
    // Carried from sample to sample: the oscillator phases and the memory of the noise low-pass
    // filter.
    float phase = 0, phase2 = 0, low = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float s = 0;
        switch (kind) {
            case Kind::Click:
                s = std::sin(2 * kPi * 1400 * variation * t) * std::exp(-t * 60);
                break;
            case Kind::Music: {
                // A slow arpeggio over two chords, looping every four seconds.
                static const float kNotes[8] = {220.0f, 277.18f, 329.63f, 440.0f, 196.0f, 246.94f, 293.66f, 392.0f};
                // Eight notes of half a second each. At t = 2.75 the beat is 5.5: note 5, halfway
                // through its decay, over a bass at half the frequency of note 4, the first of the
                // second chord.
                float beat = std::fmod(t, 4.0f) * 2.0f;
                int note = static_cast<int>(beat);
                float local = beat - static_cast<float>(note);
                float f = kNotes[note % 8] * variation;
                s = 0.35f * std::sin(2 * kPi * f * t) * std::exp(-local * 3) +
                    0.15f * std::sin(2 * kPi * kNotes[(note / 4) * 4] * 0.5f * t);
                break;
            }
            case Kind::Voice: {
                float f = (140 + 30 * std::sin(2 * kPi * 3 * t)) * variation;
                // The phase is summed because the frequency changes; multiplying the current
                // frequency by t would distort the pitch sweep more and more as t grows.
                phase += 2 * kPi * f / kSampleRate;
                float buzz = std::fmod(phase, 2 * kPi) / kPi - 1;
                s = 0.5f * buzz * (0.6f + 0.4f * std::sin(2 * kPi * 7 * t)) * envelope(t, 0.03f, length);
                break;
            }
            case Kind::Animal: {
                float f = (90 + 60 * std::sin(kPi * t / length)) * variation;
                phase += 2 * kPi * f / kSampleRate;
                // Moves a small part of the way towards each new noise value, which dulls the hiss
                // to a rumble. The larger factors in other kinds leave a brighter sound.
                low += (noise.next() - low) * 0.05f;
                s = (0.5f * std::sin(phase) + 0.3f * std::sin(2.03f * phase) + 0.4f * low) * envelope(t, 0.08f, length);
                break;
            }
            case Kind::Bird: {
                float chirp = std::fmod(t, 0.25f);
                // Each quarter-second chirp sweeps from 2200 to 4000 Hz, before variation, while
                // it dies away.
                float f = (2200 + 1800 * chirp * 4) * variation;
                phase += 2 * kPi * f / kSampleRate;
                s = 0.4f * std::sin(phase) * std::exp(-chirp * 25);
                break;
            }
            case Kind::Water:
                low += (noise.next() - low) * 0.12f;
                s = low * 1.6f * (0.6f + 0.4f * std::sin(2 * kPi * 1.3f * t)) * envelope(t, 0.05f, length);
                break;
            case Kind::Hit:
                low += (noise.next() - low) * 0.3f;
                s = (0.7f * std::sin(2 * kPi * 110 * variation * t) + 0.5f * low) * std::exp(-t * 18);
                break;
            case Kind::Step: {
                float local = std::fmod(t, 0.35f);
                low += (noise.next() - low) * 0.25f;
                s = low * 1.2f * std::exp(-local * 40);
                break;
            }
            case Kind::Death: {
                // The pitch sinks as it plays, from 320 Hz to about 130 after one second, before
                // variation.
                float f = 320 * variation * std::exp(-t * 0.9f);
                phase += 2 * kPi * f / kSampleRate;
                s = 0.5f * std::sin(phase) * envelope(t, 0.02f, length);
                break;
            }
            case Kind::Engine:
                phase += 2 * kPi * 55 * variation / kSampleRate;
                phase2 += 2 * kPi * 2 / kSampleRate;
                s = 0.3f * std::sin(phase) * (0.7f + 0.3f * std::sin(phase2)) + 0.05f * noise.next();
                break;
            case Kind::Chime:
                s = 0.4f * (std::sin(2 * kPi * 660 * variation * t) + 0.5f * std::sin(2 * kPi * 990 * variation * t)) *
                    std::exp(-t * 5);
                break;
        }
        // Every sound fades in and out over a few milliseconds, so none starts or stops with a click.
        float edge = std::min({1.0f, t / 0.004f, (length - t) / 0.004f});
        // Clamped before the conversion because mixed layers can exceed 1, and 26000 keeps the
        // peaks below the 16-bit limit of 32767.
        out[i] = static_cast<int16_t>(std::clamp(s * edge, -1.0f, 1.0f) * 26000.0f);
    }
    return out;
}

}  // namespace engine
