/*
 * Makes a set of named sounds from code: soundSet lists the recipes and render turns one into
 * 16-bit samples. A recipe function gets a zeroed vector and the sound's name, usually seeds its
 * random numbers from that name, and mixes noise, voice and tone into the vector; finish then sets
 * the level. Those three helpers drop what runs past the end, so most loops go through a wrapping
 * Buffer or through bed instead. Layers that share a generator draw from it in turn, so changing
 * one layer alters the random ones after it.
 */
#include "tools/soundgen/SoundSet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/soundgen/Dsp.h"

namespace soundgen {

namespace {
using Samples = std::vector<float>;
using Shape = Biquad::Shape;

// Rounds down, and counts a negative time as 0, since converting a negative float to size_t is
// undefined. at(0.1f) is 2,205.
size_t at(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }
float timeOf(size_t i) { return static_cast<float>(i) / kRate; }

// Band-passed noise shaped by `env` (seconds since `start`), added from `start` for `length`.
template <class Env>
void noise(Samples& out, Rng& rng, float start, float length, float hertz, float q, float level, Env env,
           Shape shape = Shape::BandPass) {
    // A fresh filter for each call, so nothing rings over from the burst before. The envelope gets
    // seconds here, unlike the one in voice.
    Biquad f;
    f.set(shape, hertz, q);
    for (size_t i = 0; i < at(length); ++i) {
        const size_t k = at(start) + i;
        if (k >= out.size()) break;
        out[k] += level * env(timeOf(i)) * f(rng.noise());
    }
}

// A voiced sound: a buzzing source at pitch(t) through three formants(t), with rough
// (irregular pulses, a growl) and breath (noise) mixed in. t runs 0..1 over the sound.
template <class Pitch, class Formants, class Env>
void voice(Samples& out, Rng& rng, float start, float length, Pitch pitch, Formants formants, Env env, float rough,
           float breath, float level) {
    std::array<Biquad, 3> f;
    // Noise smoothed to about 30 Hz. Scaled by `rough`, it unsteadies the pitch and the timing of
    // the growl below.
    OnePole wobble(30);
    float phase = 0;
    for (size_t i = 0; i < at(length); ++i) {
        const size_t k = at(start) + i;
        if (k >= out.size()) break;
        // Time as a fraction of the sound, so pitch, formants and env stretch with `length`. A
        // lambda that needs real seconds has to multiply t by the length itself.
        const float t = timeOf(i) / length;
        const float jitter = 1 + rough * 0.5f * wobble.lowPass(rng.noise() * 4);
        // Adds the part of a cycle that one sample covers: 105 Hz moves the phase by about 0.0048.
        // Summing steps keeps the wave unbroken while the pitch changes.
        phase += pitch(t) * jitter / kRate;
        phase -= std::floor(phase);
        float src = 1 - 2 * phase;  // a falling ramp: every harmonic
        src = src * (1 - breath) + breath * rng.noise();
        const std::array<float, 3> fm = formants(t);
        float s = 0;
        // Three resonances side by side, weighted 1, 1/2 and 1/3. They are retuned at every sample
        // but keep their memory, so a vowel can glide.
        for (int j = 0; j < 3; ++j) {
            f[static_cast<size_t>(j)].set(Shape::BandPass, fm[static_cast<size_t>(j)], 6);
            s += f[static_cast<size_t>(j)](src) / static_cast<float>(j + 1);
        }
        // A 27 Hz flutter in loudness, between 0.4 and 1 at full roughness. lowPass(0) is no plain
        // read: it moves the wobble a step towards zero, so dropping the call would alter the
        // jitter too.
        const float am = 1 - rough * 0.6f * (0.5f + 0.5f * std::sin(2 * kPi * 27 * timeOf(i) + 3 * wobble.lowPass(0)));
        out[k] += level * env(t) * am * s;
    }
}

// A decaying sine, from `hertz` gliding by `glide` times over its decay: a knock, a bubble.
void tone(Samples& out, float start, float hertz, float glide, float decay, float level) {
    float phase = 0;
    for (size_t i = 0; i < at(decay * 6); ++i) {
        const size_t k = at(start) + i;
        if (k >= out.size()) break;
        const float t = timeOf(i);
        // The pitch reaches hertz * glide after one decay and stays there: 90 Hz with a glide of
        // 0.7 sinks to 63 Hz. A glide above 1 rises, as the water sounds use it.
        phase += hertz * std::pow(glide, std::min(t / decay, 1.0f)) / kRate;
        out[k] += level * std::sin(2 * kPi * phase) * hit(t, 0.001f, decay);
    }
}

// --- the player and the world -------------------------------------------------------------

void footstepGrass(Samples& o, const std::string& n) {
    // The three ground footsteps share this recipe. Their names seed different draws, so the seven
    // bursts, starting 5 to 75 ms in, fall differently in each.
    Rng r = Rng::of(n);
    tone(o, 0.0f, 90, 0.7f, 0.03f, 0.5f);
    for (int i = 0; i < 7; ++i)
        noise(o, r, 0.005f + r.range(0, 0.07f), 0.05f, r.range(2500, 5000), 1.5f, r.range(0.4f, 0.9f),
              [](float t) { return hit(t, 0.001f, 0.008f); });
    noise(o, r, 0, 0.15f, 1800, 0.8f, 0.3f, [](float t) { return hit(t, 0.005f, 0.04f); });
}

void footstepSand(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    tone(o, 0.0f, 70, 0.8f, 0.04f, 0.35f);
    noise(o, r, 0, 0.25f, 900, 0.7f, 1.0f, [](float t) { return hit(t, 0.02f, 0.05f); }, Shape::LowPass);
    for (int i = 0; i < 12; ++i)
        noise(o, r, r.range(0.01f, 0.12f), 0.02f, 6000, 2, 0.12f, [](float t) { return hit(t, 0.001f, 0.004f); });
}

void footstepWater(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    noise(o, r, 0, 0.35f, 1100, 0.9f, 1.0f, [](float t) { return hit(t, 0.01f, 0.07f); });
    for (int i = 0; i < 6; ++i) tone(o, r.range(0.02f, 0.2f), r.range(350, 800), 1.8f, 0.018f, 0.35f);
}

void swimStroke(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // Half a sine over 0.5 s. The min holds it at its end for the last 0.1 s; without it the sine
    // would go negative and the noise would swell again.
    noise(o, r, 0, 0.6f, 700, 0.8f, 1.0f, [](float t) { return std::sin(kPi * std::min(t / 0.5f, 1.0f)); });
    for (int i = 0; i < 8; ++i) tone(o, r.range(0.1f, 0.5f), r.range(400, 1000), 1.6f, 0.015f, 0.25f);
}

void landing(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    tone(o, 0, 75, 0.6f, 0.08f, 1.0f);
    noise(o, r, 0, 0.4f, 1500, 0.7f, 0.6f, [](float t) { return hit(t, 0.002f, 0.06f); });
    for (int i = 0; i < 10; ++i)
        noise(o, r, r.range(0.01f, 0.2f), 0.02f, 4000, 2, 0.3f, [](float t) { return hit(t, 0.001f, 0.005f); });
}

void rustle(Samples& o, Rng& r, float start, float length, float level) {
    noise(o, r, start, length, 3000, 0.7f, level, [length](float t) { return std::sin(kPi * t / length); });
}

// Effort sounds of the survivor: a short voiced grunt of a man.
void grunt(Samples& o, const std::string& n, float from, float to, float length, float rough) {
    Rng r = Rng::of(n);
    // The pitch slides from `from` to `to`, in Hz. The times in shape are fractions of the sound,
    // so an attack of 0.08 in a 0.35 s grunt is 28 ms.
    voice(o, r, 0.02f, length, [&](float t) { return from + (to - from) * t; },
          [](float t) { return std::array<float, 3>{550 - 100 * t, 1050, 2400}; },
          [](float t) { return shape(t, 0.08f, 0.4f, 1); }, rough, 0.35f, 1.0f);
}

void playerAction(Samples& o, const std::string& n) { grunt(o, n, 130, 105, 0.35f, 0.3f); }
void playerPush(Samples& o, const std::string& n) { grunt(o, n, 115, 125, 0.5f, 0.6f); }
void playerDamage(Samples& o, const std::string& n) { grunt(o, n, 210, 140, 0.35f, 0.4f); }
void playerJump(Samples& o, const std::string& n) {
    grunt(o, n, 150, 120, 0.2f, 0.2f);
    // A second seed, because Rng::of(n) would repeat the very numbers the grunt has just used.
    Rng r = Rng::of(n + "cloth");
    rustle(o, r, 0.05f, 0.35f, 0.5f);
}
void playerCrouch(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    rustle(o, r, 0, 0.35f, 1.0f);
}
void playerRoll(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    rustle(o, r, 0, 0.5f, 0.8f);
    tone(o, 0.15f, 80, 0.7f, 0.05f, 0.7f);
    tone(o, 0.35f, 70, 0.7f, 0.05f, 0.5f);
}
void playerSprint(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // Two breaths, at 0.05 s and 0.43 s. Each lasts 0.3 s, the divisor in its half sine, so the
    // second ends at 0.73 s, inside the 0.8 s clip.
    for (int i = 0; i < 2; ++i)
        noise(o, r, 0.05f + 0.38f * static_cast<float>(i), 0.3f, 1400, 1.2f, 1.0f,
              [](float t) { return std::sin(kPi * t / 0.3f); });
}
void playerDeath(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    voice(o, r, 0.02f, 1.3f, [](float t) { return 160 - 80 * t; },
          [](float t) { return std::array<float, 3>{600 - 250 * t, 1000 - 200 * t, 2400}; },
          [](float t) { return shape(t, 0.05f, 0.5f, 1); }, 0.5f, 0.3f, 1.0f);
}

void yesSir(Samples& o, const std::string& n) {
    // By the clock: vowel 0.05 to 0.33 s, hiss 0.30 to 0.46, a gap, hiss 0.55 to 0.69, vowel 0.68
    // to 1.10. Each hiss overlaps its vowel a little, so moving one means moving the other.
    Rng r = Rng::of(n);
    // "yes": a glide from /i/ into /e/, then its hiss; "sir": a hiss and an r-coloured vowel.
    voice(o, r, 0.05f, 0.28f, [](float t) { return 125 + 20 * t; },
          [](float t) { return std::array<float, 3>{300 + 250 * t, 2300 - 450 * t, 3000}; },
          [](float t) { return shape(t, 0.1f, 0.2f, 1); }, 0.05f, 0.1f, 1.0f);
    // In noise, shape works in seconds, so its last argument repeats the length of 0.16; in the
    // voice calls that argument is 1.
    noise(o, r, 0.3f, 0.16f, 6000, 1.5f, 0.6f, [](float t) { return shape(t, 0.02f, 0.05f, 0.16f); });
    noise(o, r, 0.55f, 0.14f, 6000, 1.5f, 0.6f, [](float t) { return shape(t, 0.02f, 0.03f, 0.14f); });
    voice(o, r, 0.68f, 0.42f, [](float t) { return 140 - 35 * t; },
          [](float t) { return std::array<float, 3>{480, 1350 - 100 * t, 1700}; },
          [](float t) { return shape(t, 0.08f, 0.45f, 1); }, 0.05f, 0.1f, 1.0f);
}

// --- tools and things ---------------------------------------------------------------------

void axeOnWood(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // One factor for all four partials shifts the whole knock and keeps their spacing; the lowest
    // lies between 153 and 190 Hz. The decays are drawn separately.
    const float v = r.range(0.9f, 1.12f);
    noise(o, r, 0, 0.02f, 3500, 0.7f, 1.0f, [](float t) { return hit(t, 0.0005f, 0.004f); }, Shape::HighPass);
    for (float f : {170.0f, 390.0f, 720.0f, 1130.0f}) tone(o, 0.001f, f * v, 0.97f, r.range(0.04f, 0.09f), 0.5f);
    noise(o, r, 0.002f, 0.3f, 600, 1.5f, 0.5f, [](float t) { return hit(t, 0.002f, 0.05f); });
    for (int i = 0; i < 5; ++i)  // splinters
        noise(o, r, r.range(0.02f, 0.15f), 0.02f, 5000, 3, 0.15f, [](float t) { return hit(t, 0.001f, 0.004f); });
}

void axeOnStone(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    noise(o, r, 0, 0.02f, 4000, 0.7f, 1.0f, [](float t) { return hit(t, 0.0003f, 0.003f); }, Shape::HighPass);
    // strike writes only to a Buffer, hence the detour. The buffer may be longer than the clip, so
    // the copy stops at the shorter of the two; the ringing ends after 5 * 0.08 = 0.4 s.
    Buffer b(0.8f, false);
    strike(b, 0, 1230 * r.range(0.95f, 1.05f), {1.0f, 2.14f, 3.3f, 4.4f}, 0.08f, 0.7f);
    for (size_t i = 0; i < o.size() && i < b.size(); ++i) o[i] += b.samples[i];
    noise(o, r, 0, 0.25f, 2500, 2, 0.3f, [](float t) { return hit(t, 0.001f, 0.04f); });
}

void axeOnAnimal(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    tone(o, 0, 95 * r.range(0.9f, 1.1f), 0.6f, 0.05f, 1.0f);
    noise(o, r, 0, 0.3f, 400, 0.8f, 0.9f, [](float t) { return hit(t, 0.002f, 0.05f); }, Shape::LowPass);
    noise(o, r, 0.005f, 0.1f, 2500, 1, 0.25f, [](float t) { return hit(t, 0.001f, 0.02f); });
}

void treeCreak(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // Wood rubbing on wood: a train of sticking and slipping clicks, its rate slowly wandering.
    Biquad body1, body2;
    body1.set(Shape::BandPass, 520, 5);
    body2.set(Shape::BandPass, 1300, 6);
    float phase = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const float t = timeOf(i), u = t / timeOf(o.size());
        // The click rate stays between 16 and 70 a second: 38, give or take 22, plus up to 10 as
        // the clip goes on.
        phase += (38 + 22 * std::sin(2 * kPi * 0.7f * t) + 10 * u) / kRate;
        float pulse = 0;
        // Subtracting 1 rather than setting 0 keeps the overshoot, so whole samples do not pull
        // the rate off. A pulse of one sample is enough, as the two band-pass filters ring on
        // after it.
        if (phase >= 1) {
            phase -= 1;
            pulse = 1 + 0.3f * r.noise();
        }
        const float env = shape(u, 0.15f, 0.25f, 1) * (0.7f + 0.3f * std::sin(2 * kPi * 1.3f * t));
        o[i] += env * (body1(pulse) * 1.0f + body2(pulse) * 0.6f);
    }
}

void treeFall(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // treeCreak fits itself to the vector it gets, so this one holds a whole creak. The copy and
    // the sweep below index `o` without a check, so the clip must last at least 2.0 s; its entry
    // gives 3.0.
    Samples creak(at(1.2f));
    treeCreak(creak, n + "creak");
    for (size_t i = 0; i < creak.size(); ++i) o[i] += 0.7f * creak[i];
    // The crown sweeping through the air, then the trunk hitting the ground and the branches.
    Biquad sweep;
    for (size_t i = at(0.9f); i < at(2.0f); ++i) {
        const float u = (timeOf(i) - 0.9f) / 1.1f;
        sweep.set(Shape::BandPass, 2500 - 1900 * u, 1.2f);
        // The extra factor u leans the swell towards its end: it peaks near u = 0.65, about 1.6 s,
        // and is back at zero when the trunk lands at 2.0 s.
        o[i] += 0.6f * std::sin(kPi * u) * u * sweep(r.noise());
    }
    tone(o, 2.0f, 55, 0.6f, 0.2f, 1.0f);
    noise(o, r, 2.0f, 1.0f, 300, 0.7f, 1.0f, [](float t) { return hit(t, 0.003f, 0.18f); }, Shape::LowPass);
    for (int i = 0; i < 30; ++i)
        noise(o, r, 2.0f + r.range(0, 0.7f), 0.04f, r.range(1500, 4000), 2, r.range(0.1f, 0.4f),
              [](float t) { return hit(t, 0.001f, 0.01f); });
}

void hammer(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    Buffer b(timeOf(o.size()), false);
    // These ratios are those of a bar free at both ends, which makes it ring like metal. Higher
    // partials die sooner: the lowest decays over 160 ms, the one at 8.93 over 18 ms.
    strike(b, 0, 640 * r.range(0.93f, 1.07f), {1.0f, 2.76f, 5.40f, 8.93f}, 0.16f, 1.0f);
    for (size_t i = 0; i < o.size(); ++i) o[i] += b.samples[i];
    noise(o, r, 0, 0.01f, 5000, 0.7f, 0.6f, [](float t) { return hit(t, 0.0003f, 0.002f); }, Shape::HighPass);
}

void grinding(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    Biquad f;
    f.set(Shape::BandPass, 4200, 1.5f);
    for (size_t i = 0; i < o.size(); ++i) {
        const float t = timeOf(i), u = t / timeOf(o.size());
        // The loudness swings between 0.2 and 1 fourteen times a second, on the noise alone; the
        // 1,850 Hz whine stays steady.
        const float am = 0.6f + 0.4f * std::sin(2 * kPi * 14 * t);
        o[i] += shape(u, 0.1f, 0.15f, 1) * (am * f(r.noise()) + 0.15f * std::sin(2 * kPi * 1850 * t));
    }
}

void click(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // Five entries share this recipe, and their names place the click between 1,700 and 2,600 Hz.
    // The second tone follows at 2.1 times that, so the interval stays the same.
    const float f = r.range(1700, 2600);
    tone(o, 0, f, 0.8f, 0.008f, 1.0f);
    tone(o, 0, f * 2.1f, 0.9f, 0.004f, 0.4f);
    noise(o, r, 0, 0.01f, 6000, 0.7f, 0.3f, [](float t) { return hit(t, 0.0002f, 0.002f); }, Shape::HighPass);
}

// --- water ---------------------------------------------------------------------------------

void splash(Samples& o, const std::string& n, float size) {
    // `size` stretches the burst and the span of the drops, and sets their number: 1.2 gives 0.6 s
    // and 30 drops, 0.8 gives 0.4 s and 20. The burst indexes `o` without a check, so the clip
    // must last at least 0.5 * size seconds; a drop that starts past the end is simply left out by
    // tone.
    Rng r = Rng::of(n);
    Biquad f;
    for (size_t i = 0; i < at(0.5f * size); ++i) {
        const float t = timeOf(i);
        f.set(Shape::LowPass, 5000 - 3500 * std::min(t / (0.5f * size), 1.0f), 0.7f);
        o[i] += hit(t, 0.004f, 0.12f * size) * f(r.noise());
    }
    tone(o, 0, 110, 0.5f, 0.06f * size, 0.6f);
    for (int i = 0; i < static_cast<int>(25 * size); ++i)  // the drops falling back
        tone(o, r.range(0.1f, 0.8f * size), r.range(900, 3000), 1.5f, 0.01f, r.range(0.05f, 0.2f));
}
void sharkSplash(Samples& o, const std::string& n) { splash(o, n, 1.2f); }

void paddle(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    Buffer b(timeOf(o.size()), true);
    for (int stroke = 0; stroke < 2; ++stroke) {
        const float s = static_cast<float>(stroke) * 1.0f;
        Biquad dip, swish;
        dip.set(Shape::BandPass, 700, 1.0f);
        swish.set(Shape::BandPass, 450, 0.8f);
        for (size_t i = 0; i < at(0.8f); ++i) {
            const float t = timeOf(i);
            b.add(at(s) + i, hit(t, 0.005f, 0.05f) * dip(r.noise()) + 0.6f * std::sin(kPi * std::min(t / 0.8f, 1.0f)) * swish(r.noise()));
        }
        for (int k = 0; k < 8; ++k) {
            // tone stops at the end of its vector and knows nothing of wrapping, so each drop is
            // made in a short vector of its own and mixed in through b.add.
            Samples drop(at(0.1f));
            tone(drop, 0, r.range(500, 1200), 1.7f, 0.012f, 0.3f);
            const size_t from = at(s + r.range(0.05f, 0.6f));
            for (size_t i = 0; i < drop.size(); ++i) b.add(from + i, drop[i]);
        }
        Samples knock(at(0.2f));
        tone(knock, 0, 420, 0.95f, 0.025f, 0.4f);  // the paddle's shaft on the raft's edge
        for (size_t i = 0; i < knock.size(); ++i) b.add(at(s + 0.85f) + i, knock[i]);
    }
    o = b.samples;
}

// A bed of noise made to loop: filtered over twice its length, the halves cross-faded.
template <class Fill>
void bed(Samples& o, Fill fill) {
    const size_t n = o.size();
    Samples twice(2 * n);
    fill(twice);
    for (size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        // At i = 0 this is twice[n], and at the end almost twice[n - 1]. Those were neighbours in
        // the noise, so the step from the loop's end to its start is an ordinary one. It needs
        // `fill` to write one unbroken run over both halves.
        o[i] = twice[n + i] * (1 - w) + twice[i] * w;
    }
}

void raftWake(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    bed(o, [&](Samples& s) {
        Biquad f;
        OnePole slow(0.8f);
        for (size_t i = 0; i < s.size(); ++i) {
            // So slow a filter passes little of the noise, hence the factor of 6; the clamp then
            // keeps m between 0.05 and 0.95. It steers loudness and pitch together, the centre
            // moving between 525 and 975 Hz.
            const float m = 0.5f + std::clamp(slow.lowPass(r.noise() * 6), -0.45f, 0.45f);
            f.set(Shape::BandPass, 500 + 500 * m, 1.0f);
            s[i] = m * f(r.noise());
            if (r.uniform() < 0.0004f) {
                Samples bubble(at(0.08f));
                tone(bubble, 0, r.range(300, 700), 1.8f, 0.015f, 0.4f);
                for (size_t k = 0; k < bubble.size() && i + k < s.size(); ++k) s[i + k] += bubble[k];
            }
        }
    });
}

// --- animals -------------------------------------------------------------------------------

void roar(Samples& o, const std::string& n) {  // a lion
    Rng r = Rng::of(n);
    // The pitch climbs from 95 to 185 Hz and is back by t = 0.71. The min keeps it there, where
    // the sine would go on below zero and drag it lower.
    voice(o, r, 0.02f, 1.9f, [](float t) { return 95 + 90 * std::sin(kPi * std::min(t * 1.4f, 1.0f)); },
          [](float t) { return std::array<float, 3>{420 + 250 * std::sin(kPi * t), 950, 2200}; },
          [](float t) { return shape(t, 0.15f, 0.5f, 1); }, 0.9f, 0.35f, 1.0f);
}

void growl(Samples& o, const std::string& n, float pitch, float f1) {
    Rng r = Rng::of(n);
    // The voice starts 0.02 s in and ends 0.03 s before the clip does, so the length of a growl is
    // set in the table alone.
    const float length = timeOf(o.size()) - 0.05f;
    voice(o, r, 0.02f, length, [pitch](float t) { return pitch * (1 + 0.15f * std::sin(kPi * t)); },
          [f1](float t) { return std::array<float, 3>{f1, f1 * 2.3f, 2600}; },
          [](float t) { return shape(t, 0.1f, 0.3f, 1); }, 1.0f, 0.45f, 1.0f);
}
void predatorGrowl(Samples& o, const std::string& n) { growl(o, n, 105, 480); }
void bearGrowl(Samples& o, const std::string& n) { growl(o, n, 70, 330); }
void wolfGrowl(Samples& o, const std::string& n) {
    growl(o, n, 125, 560);
    // A seed of its own, apart from the growl's. This envelope runs in seconds, so the snarl
    // swells and vanishes nine times a second.
    Rng r = Rng::of(n + "snarl");
    noise(o, r, 0.05f, timeOf(o.size()) - 0.1f, 3000, 1.0f, 0.2f, [](float t) { return 0.5f + 0.5f * std::sin(2 * kPi * 9 * t); });
}

void bite(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    for (float s : {0.0f, 0.07f}) {
        noise(o, r, s, 0.02f, 3500, 0.7f, 1.0f, [](float t) { return hit(t, 0.0003f, 0.003f); }, Shape::HighPass);
        tone(o, s, 1700, 0.8f, 0.006f, 0.5f);
    }
    noise(o, r, 0.08f, 0.3f, 1600, 1.0f, 0.7f, [](float t) { return hit(t, 0.01f, 0.06f); });
    tone(o, 0.07f, 90, 0.6f, 0.05f, 0.7f);
}
void sharkBite(Samples& o, const std::string& n) {
    bite(o, n);
    Samples s(o.size());
    splash(s, n + "water", 0.8f);
    for (size_t i = 0; i < o.size(); ++i) o[i] += 0.6f * s[i];
}

void animalDeath(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    voice(o, r, 0.02f, 1.1f, [](float t) { return 320 - 200 * t; },
          [](float t) { return std::array<float, 3>{700 - 300 * t, 1400, 2600}; },
          [](float t) { return shape(t, 0.05f, 0.5f, 1); }, 0.6f, 0.3f, 1.0f);
    tone(o, 1.2f, 60, 0.6f, 0.08f, 0.8f);  // the body on the ground
    noise(o, r, 1.2f, 0.3f, 400, 0.7f, 0.5f, [](float t) { return hit(t, 0.002f, 0.05f); }, Shape::LowPass);
}

void whinny(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // t * 1.35 turns the fraction back into seconds, so the pitch shakes at a true 11 Hz. The
    // loudness uses plain t: seven beats over the whole sound, about five a second.
    voice(o, r, 0.02f, 1.35f, [](float t) { return (950 - 500 * t) * (1 + 0.12f * std::sin(2 * kPi * 11 * t * 1.35f)); },
          [](float t) { return std::array<float, 3>{900 - 200 * t, 1700, 3000}; },
          [](float t) { return shape(t, 0.05f, 0.3f, 1) * (0.7f + 0.3f * std::sin(2 * kPi * 7 * t)); }, 0.2f, 0.15f, 1.0f);
    noise(o, r, 1.3f, 0.3f, 900, 0.8f, 0.5f, [](float t) { return shape(t, 0.02f, 0.2f, 0.3f); });  // the snort
}

void hooves(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // A trot: pairs of hoof beats, each a dull thud with a hollow clop on top.
    for (float s : {0.0f, 0.14f, 0.5f, 0.64f, 1.0f, 1.14f}) {
        // The pairs start every 0.5 s, and in the 1.5 s loop the next one falls on the start
        // again, so the trot keeps time across the seam. The last hoof, at 1.14 s, is done by 1.3,
        // so nothing is cut.
        tone(o, s, 110, 0.7f, 0.025f, 0.8f);
        tone(o, s + 0.003f, r.range(560, 700), 0.9f, 0.02f, 0.6f);
        noise(o, r, s, 0.03f, 2200, 1.5f, 0.4f, [](float t) { return hit(t, 0.0005f, 0.006f); });
    }
}

void deerCall(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    voice(o, r, 0.02f, 0.7f, [](float t) { return 900 + 700 * std::sin(kPi * t); },
          [](float t) { return std::array<float, 3>{1200, 2400, 3600}; },
          [](float t) { return shape(t, 0.1f, 0.4f, 1); }, 0.15f, 0.3f, 1.0f);
}
void deerBleat(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    voice(o, r, 0.02f, 0.6f, [](float t) { return 480 * (1 + 0.05f * std::sin(2 * kPi * 16 * t)); },
          [](float t) { return std::array<float, 3>{650, 1800, 2900}; },
          [](float t) { return shape(t, 0.1f, 0.3f, 1); }, 0.1f, 0.2f, 1.0f);
}
void sheepBleat(Samples& o, const std::string& n) {
    // The 0.85 in both sines repeats the voice's length, which makes the shake 6.5 Hz in real
    // time; all three must change together. Pitch and loudness share that sine, so they rise and
    // fall as one.
    Rng r = Rng::of(n);
    // "Baa": a wide vowel at a sheep's pitch, shaking at six times a second.
    voice(o, r, 0.02f, 0.85f, [](float t) { return (330 - 40 * t) * (1 + 0.07f * std::sin(2 * kPi * 6.5f * t * 0.85f)); },
          [](float t) { return std::array<float, 3>{800 + 100 * t, 1250, 2600}; },
          [](float t) { return shape(t, 0.08f, 0.35f, 1) * (0.75f + 0.25f * std::sin(2 * kPi * 6.5f * t * 0.85f)); }, 0.1f,
          0.15f, 1.0f);
}

void dogBark(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    for (float s : {0.0f, 0.24f}) {
        // Each bark opens with a short burst of noise. In the voice, hit gets fractions of 0.14 s,
        // so the attack is 7 ms and the decay 49 ms.
        noise(o, r, s, 0.03f, 1500, 1, 0.6f, [](float t) { return hit(t, 0.001f, 0.01f); });
        voice(o, r, s + 0.005f, 0.14f, [](float t) { return 560 - 260 * t; },
              [](float t) { return std::array<float, 3>{1000 - 300 * t, 1900, 3100}; },
              [](float t) { return hit(t, 0.05f, 0.35f); }, 0.5f, 0.3f, 1.0f);
    }
}
void dogPant(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // Breaths start every 0.16 s, alternately low and loud, then higher and quieter. The sixth
    // ends at 0.94 s, within the 1 s clip.
    for (int i = 0; i < 6; ++i)
        noise(o, r, 0.02f + 0.16f * static_cast<float>(i), 0.12f, i % 2 ? 1600 : 1200, 1.2f, i % 2 ? 0.7f : 1.0f,
              [](float t) { return std::sin(kPi * t / 0.12f); });
}
void dogWhine(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    voice(o, r, 0.02f, 0.85f, [](float t) { return (1000 + 350 * std::sin(kPi * t)) * (1 + 0.02f * std::sin(2 * kPi * 30 * t)); },
          [](float t) { return std::array<float, 3>{1100, 2300, 3400}; },
          [](float t) { return shape(t, 0.15f, 0.35f, 1); }, 0.05f, 0.15f, 1.0f);
}

void crowCaw(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // Full roughness makes the croak. The second caw goes on drawing where the first stopped, so
    // it is not a copy.
    for (float s : {0.0f, 0.3f})
        voice(o, r, s + 0.01f, 0.24f, [](float t) { return 620 - 120 * t; },
              [](float t) { return std::array<float, 3>{1250, 1900, 3000}; },
              [](float t) { return shape(t, 0.1f, 0.35f, 1); }, 1.0f, 0.3f, 1.0f);
}

// --- music and stings ----------------------------------------------------------------------

float midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A soft pad: a few detuned sawtooths per note, darkened by a low-pass.
void pad(Buffer& b, float start, float length, const std::vector<int>& notes, float level) {
    Biquad f;
    f.set(Shape::LowPass, 900, 0.7f);
    std::vector<float> phase(notes.size() * 2, 0.0f);
    for (size_t i = 0; i < at(length); ++i) {
        const float t = timeOf(i);
        float s = 0;
        for (size_t k = 0; k < notes.size(); ++k)
            for (int d = 0; d < 2; ++d) {
                float& p = phase[2 * k + static_cast<size_t>(d)];
                // Note 69 is 440 Hz and twelve notes double it. The two sawtooths lie 0.4 % to
                // either side, so at 440 Hz they are 3.5 Hz apart and beat slowly.
                p += midi(notes[k]) * (d ? 1.004f : 0.996f) / kRate;
                p -= std::floor(p);
                s += 1 - 2 * p;
            }
        // Dividing by the number of notes keeps larger chords from growing louder. Rise and fall
        // take 1.8 s together, so a shorter pad turns before full level: the 1.3 s one in winSting
        // peaks at about 0.72.
        b.add(at(start) + i, level * shape(t, 0.8f, 1.0f, length) * f(s) / static_cast<float>(notes.size()));
    }
}

void menuMusic(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // The last bar's pad runs from 14 to 16.3 s. The wrap brings its final 0.3 s in at the start,
    // the same overlap the other bars have.
    Buffer b(timeOf(o.size()), true);
    // Four bars of two seconds: A minor, F, C, G; a plucked arpeggio over a pad, a soft drum.
    const std::vector<std::vector<int>> chords = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    // Eight bars play the four chords twice. The second round lifts the arpeggio from one octave
    // above the chord to two, while pad and bass stay.
    for (int bar = 0; bar < 8; ++bar) {
        const auto& c = chords[static_cast<size_t>(bar % 4)];
        const float s = 2.0f * static_cast<float>(bar);
        pad(b, s, 2.3f, c, 0.35f);
        for (int k = 0; k < 8; ++k) {
            const int octave = (bar / 4) ? 24 : 12;
            pluck(b, s + 0.25f * static_cast<float>(k), midi(c[static_cast<size_t>(arp[k])] + octave), 0.6f, 0.35f, r);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const float t0 = s + 0.5f * static_cast<float>(beat);
            Samples drum(at(0.3f));
            // The low drum falls on beats 0 and 2. The noise comes in each beat at 0.25 s, halfway
            // to the next, and ends with the 0.3 s vector.
            if (beat % 2 == 0) tone(drum, 0, 95, 0.5f, 0.06f, 0.5f);
            noise(drum, r, 0.25f, 0.05f, 7000, 1.0f, 0.08f, [](float t) { return hit(t, 0.002f, 0.012f); });
            for (size_t i = 0; i < drum.size(); ++i) b.add(at(t0) + i, drum[i]);
        }
        pluck(b, s, midi(c[0] - 12), 1.9f, 0.4f, r);  // the bass
    }
    o = b.samples;
}

void missionScore(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    Buffer b(timeOf(o.size()), true);
    // A slow D minor drone with a bell now and then: there, but under the island.
    pad(b, 0, 8.5f, {38, 45, 50, 53}, 0.5f);
    // Overlaps the first pad by half a second, and its own last half second wraps onto the start,
    // so the chords cross-fade at the seam as well.
    pad(b, 8, 8.5f, {36, 43, 48, 52}, 0.5f);
    const int bells[] = {74, 72, 69, 77, 74, 69};
    // The last bell starts at 14.0 s and rings for five decays of 0.5 s, so its tail wraps into
    // the opening half second.
    for (int i = 0; i < 6; ++i)
        strike(b, 1.0f + 2.6f * static_cast<float>(i), midi(bells[i]), {1.0f, 2.0f, 3.01f}, 0.5f, 0.25f);
    for (int i = 0; i < 4; ++i) pluck(b, 0.5f + 4.0f * static_cast<float>(i), midi(i % 2 ? 36 : 38), 3.0f, 0.3f, r);
    o = b.samples;
}

void winSting(Samples& o, const std::string& n) {
    Buffer b(timeOf(o.size()), false);
    const int notes[] = {60, 64, 67, 72};
    // No random numbers here, so the name has no effect. The fourth note starts at 0.36 s and
    // would ring for 1.75 s, past the 2 s clip; this buffer does not wrap, so the rest is dropped.
    for (int i = 0; i < 4; ++i) strike(b, 0.12f * static_cast<float>(i), midi(notes[i]), {1.0f, 2.0f, 3.0f}, 0.35f, 0.5f);
    pad(b, 0.45f, 1.3f, {60, 64, 67, 72}, 0.5f);
    o = b.samples;
    (void)n;
}

void lossSting(Samples& o, const std::string& n, float length) {
    Buffer b(timeOf(o.size()), false);
    const int notes[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i) strike(b, 0.3f * static_cast<float>(i), midi(notes[i]), {1.0f, 2.0f, 2.98f}, 0.4f, 0.5f);
    // The pad starts with the last note and ends exactly at `length`, which therefore has to be
    // more than 0.9.
    pad(b, 0.9f, length - 0.9f, {43, 46, 50}, 0.6f);
    o = b.samples;
    (void)n;
}
void lossStingShort(Samples& o, const std::string& n) { lossSting(o, n, 2.0f); }
void playerDie(Samples& o, const std::string& n) {
    // lossSting replaces the contents of `o`, so it has to come before the groan is mixed in.
    lossSting(o, n, 2.3f);
    Samples g(o.size());
    playerDeath(g, n + "groan");
    for (size_t i = 0; i < o.size(); ++i) o[i] = 0.6f * o[i] + 0.25f * g[i];
}

// --- the ambience beds ---------------------------------------------------------------------

void surf(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    bed(o, [&](Samples& s) {
        Biquad body, foam;
        body.set(Shape::LowPass, 500, 0.7f);
        foam.set(Shape::HighPass, 2500, 0.7f);
        // bed asks for twice the loop, 18 s, so both halves hold two whole waves and line up when
        // cross-faded. A period that did not divide the loop would blend crests into troughs.
        const float period = timeOf(s.size()) / 4;  // two waves per loop, each four and a half seconds
        for (size_t i = 0; i < s.size(); ++i) {
            const float u = std::fmod(timeOf(i), period) / period;
            const float swell = std::pow(std::sin(kPi * u), 2.0f);
            // The wave breaks as it peaks: the foam rises over a tenth of the wave and fizzes out.
            const float crash = u < 0.4f ? 0.0f : u < 0.5f ? (u - 0.4f) * 10 : std::exp(-(u - 0.5f) * 5) * std::min(1.0f, (1 - u) * 4);
            // The crash is 0.5 at u = 0.45, 1 at u = 0.5 and 0.29 at u = 0.75, and its last factor
            // brings it to zero as the wave ends. The body never falls silent, since 0.25 stays
            // when the swell is 0.
            s[i] = (0.25f + swell) * body(r.noise()) + 0.5f * crash * foam(r.noise());
        }
    });
}

void wind(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    bed(o, [&](Samples& s) {
        Biquad f;
        OnePole gust(0.25f), pitch(0.15f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float g = 0.55f + std::clamp(gust.lowPass(r.noise() * 8), -0.45f, 0.45f);
            const float p = std::clamp(pitch.lowPass(r.noise() * 8), -1.0f, 1.0f);
            // g, held between 0.1 and 1, sets pitch as well as loudness, so a strong gust also
            // whistles higher. The centre can range from 280 to 1,150 Hz.
            f.set(Shape::BandPass, 550 + 300 * p + 300 * g, 2.5f);
            s[i] = g * f(r.noise());
        }
    });
}

void forest(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    // Bird phrases may start at any moment of the loop and run over its end, so they need the
    // wrap; the drone is already seamless from bed.
    Buffer b(timeOf(o.size()), true);
    Samples drone(o.size());
    bed(drone, [&](Samples& s) {  // insects: a high buzz pulsing forty times a second
        Biquad f;
        f.set(Shape::BandPass, 4600, 4);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.18f * (0.6f + 0.4f * std::sin(2 * kPi * 40 * timeOf(i))) * (0.7f + 0.3f * std::sin(2 * kPi * 0.2f * timeOf(i))) * f(r.noise());
    });
    for (size_t i = 0; i < o.size(); ++i) b.add(i, drone[i]);
    // Birds: phrases of quick whistled notes, sweeping, each bird in its own range.
    const float length = timeOf(o.size());
    for (int phrase = 0; phrase < 9; ++phrase) {
        const float start = r.range(0, length), base = r.range(2400, 4200);
        const int notes = 2 + static_cast<int>(r.uniform() * 5);
        const float level = r.range(0.15f, 0.4f);
        for (int k = 0; k < notes; ++k) {
            // Notes start 0.11 s apart and last 0.08 s, which leaves gaps of 30 ms. With sweep and
            // warble the pitch can lie between 1,380 and 5,220 Hz.
            const float s0 = start + 0.11f * static_cast<float>(k), span = r.range(-900, 900);
            float phase = 0;
            for (size_t i = 0; i < at(0.08f); ++i) {
                const float t = timeOf(i) / 0.08f;
                phase += (base + span * t + 120 * std::sin(2 * kPi * 60 * timeOf(i))) / kRate;
                // sin(pi * t) brings each note up from zero and back, so neither end clicks.
                b.add(at(s0) + i, level * std::sin(2 * kPi * phase) * std::sin(kPi * t));
            }
        }
    }
    o = b.samples;
}

void cave(Samples& o, const std::string& n) {
    Rng r = Rng::of(n);
    Buffer b(timeOf(o.size()), true);
    Samples room(o.size());
    bed(room, [&](Samples& s) {
        Biquad f;
        f.set(Shape::LowPass, 160, 0.7f);
        for (float& v : s) v = 0.5f * f(r.noise());
    });
    for (size_t i = 0; i < o.size(); ++i) b.add(i, room[i]);
    // Water dripping into pools, each drip echoed off the rock.
    for (int d = 0; d < 10; ++d) {
        Samples drip(at(0.1f));
        tone(drip, 0, r.range(1100, 2000), 1.9f, 0.012f, r.range(0.3f, 0.6f));
        // The drip is computed once and added four times, 0.19 s apart, at 1, 0.45, 0.20 and 0.09
        // of its level. Echoes of a late drip wrap into the start of the loop.
        const size_t start = at(r.range(0, timeOf(o.size())));
        for (int echo = 0; echo < 4; ++echo)
            for (size_t i = 0; i < drip.size(); ++i)
                b.add(start + at(0.19f * static_cast<float>(echo)) + i, drip[i] * std::pow(0.45f, static_cast<float>(echo)));
    }
    o = b.samples;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. An entry
// gives name, seconds, whether it loops, peak level and recipe. The name is also the seed, so
// renaming an entry whose recipe draws random numbers changes its sound.
const std::vector<SoundRecipe>& soundSet() {
    static const std::vector<SoundRecipe> set = {
        // The survivor.
        {"footstep_ground_1", 0.3f, false, 0.8f, footstepGrass},
        {"footstep_ground_2", 0.3f, false, 0.8f, footstepGrass},
        {"footstep_ground_3", 0.3f, false, 0.8f, footstepGrass},
        {"footstep_sand_1", 0.3f, false, 0.7f, footstepSand},
        {"footstep_sand_2", 0.3f, false, 0.7f, footstepSand},
        {"footstep_water_1", 0.4f, false, 0.8f, footstepWater},
        {"footstep_water_2", 0.4f, false, 0.8f, footstepWater},
        {"swim_stroke", 0.7f, false, 0.8f, swimStroke},
        {"player_landing", 0.5f, false, 0.9f, landing},
        {"player_action", 0.6f, false, 0.8f, playerAction},
        {"player_jump", 0.5f, false, 0.8f, playerJump},
        {"player_crouch", 0.4f, false, 0.6f, playerCrouch},
        {"player_roll", 0.6f, false, 0.8f, playerRoll},
        {"player_sprint", 0.8f, false, 0.7f, playerSprint},
        {"player_death", 1.5f, false, 0.9f, playerDeath},
        {"player_damage", 0.5f, false, 0.9f, playerDamage},
        {"player_push", 0.6f, false, 0.8f, playerPush},
        {"survival_yes_sir", 1.2f, false, 0.9f, yesSir},
        // Tools, trees, the forge.
        {"axe_chop_1", 0.6f, false, 0.95f, axeOnWood},
        {"axe_chop_2", 0.55f, false, 0.95f, axeOnWood},
        {"axe_chop_3", 0.7f, false, 0.95f, axeOnWood},
        {"axe_on_stone", 0.7f, false, 0.9f, axeOnStone},
        {"axe_hit_animal_1", 0.5f, false, 0.9f, axeOnAnimal},
        {"axe_hit_animal_2", 0.45f, false, 0.9f, axeOnAnimal},
        {"tree_creak", 1.5f, false, 0.8f, treeCreak},
        {"tree_fall", 3.0f, false, 0.95f, treeFall},
        {"smithy_hammer_1", 0.4f, false, 0.9f, hammer},
        {"smithy_hammer_2", 0.45f, false, 0.9f, hammer},
        {"smithy_hammer_3", 0.5f, false, 0.9f, hammer},
        {"smithy_grinding", 1.6f, false, 0.7f, grinding},
        // Water and the raft.
        {"raft_paddle", 2.0f, true, 0.8f, paddle},
        {"raft_wake", 4.0f, true, 0.6f, raftWake},
        {"shark_splash", 1.2f, false, 0.95f, sharkSplash},
        // Animals.
        {"predator_growl", 1.1f, false, 0.9f, predatorGrowl},
        {"lion_roar", 2.0f, false, 0.95f, roar},
        {"bear_growl", 1.5f, false, 0.95f, bearGrowl},
        {"wolf_growl", 1.2f, false, 0.9f, wolfGrowl},
        {"predator_bite", 0.5f, false, 0.95f, bite},
        {"shark_bite", 0.6f, false, 0.95f, sharkBite},
        {"animal_death", 1.6f, false, 0.9f, animalDeath},
        {"horse_hooves", 1.5f, true, 0.85f, hooves},
        {"horse_whinny", 1.7f, false, 0.9f, whinny},
        {"deer_call", 0.8f, false, 0.85f, deerCall},
        {"deer_bleat", 0.7f, false, 0.85f, deerBleat},
        {"sheep_bleat", 0.9f, false, 0.85f, sheepBleat},
        {"dog_bark", 0.5f, false, 0.9f, dogBark},
        {"dog_pant", 1.0f, false, 0.6f, dogPant},
        {"dog_whine", 0.9f, false, 0.8f, dogWhine},
        {"crow_caw", 0.6f, false, 0.85f, crowCaw},
        // The interface.
        {"menu_click", 0.15f, false, 0.7f, click},
        {"survival_click", 0.15f, false, 0.7f, click},
        {"training_click", 0.15f, false, 0.7f, click},
        {"levelend_click", 0.15f, false, 0.7f, click},
        {"promo_click", 0.15f, false, 0.7f, click},
        {"win_sting", 2.0f, false, 0.85f, winSting},
        {"loss_sting", 2.0f, false, 0.85f, lossStingShort},
        {"survival_player_die", 2.4f, false, 0.85f, playerDie},
        // Music and the beds.
        {"menu_music", 16.0f, true, 0.6f, menuMusic},
        {"mission_score", 16.0f, true, 0.5f, missionScore},
        {"ambience_surf", 9.0f, true, 0.6f, surf},
        {"ambience_wind", 8.0f, true, 0.5f, wind},
        {"ambience_forest", 8.0f, true, 0.5f, forest},
        {"ambience_cave", 8.0f, true, 0.5f, cave},
    };
    return set;
}

std::vector<int16_t> render(const SoundRecipe& recipe) {
    std::vector<float> samples(static_cast<size_t>(recipe.seconds * kRate), 0.0f);
    recipe.make(samples, recipe.name);
    // Some recipes replace the vector with a Buffer's, whose length was worked out anew from
    // seconds. This restores the entry's own count before finish places the closing fade.
    samples.resize(static_cast<size_t>(recipe.seconds * kRate), 0.0f);
    return finish(samples, recipe.peak, recipe.loop);
}

}  // namespace soundgen
