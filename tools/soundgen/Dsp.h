// The sound generator's building blocks: a seeded noise source, filters, envelopes and a
// buffer that sounds are mixed into (wrapping round for loops, so a loop's tails come back in
// at its start and it has no seam). Plain float arithmetic only, so the same code makes the
// same samples on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 1) {}
    static Rng of(const std::string& name);
    uint32_t next();
    float uniform();  // 0..1
    float noise();    // -1..1
    float range(float a, float b) { return a + (b - a) * uniform(); }

private:
    uint32_t state_;
};

// A two-pole filter (the usual cookbook shapes), its settings changeable per sample.
class Biquad {
public:
    enum class Shape { LowPass, HighPass, BandPass };
    void set(Shape shape, float hertz, float q);
    float operator()(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
public:
    explicit OnePole(float hertz = 1000) { set(hertz); }
    void set(float hertz);
    float lowPass(float x);
    float highPass(float x) { return x - lowPass(x); }

private:
    float a_ = 0, y_ = 0;
};

// Rises over `attack` seconds, then falls by e every `decay` seconds.
float hit(float t, float attack, float decay);
// Rises over `attack`, holds to `length - release`, falls to zero at `length`.
float shape(float t, float attack, float release, float length);

// Mixes into `samples`; with `wrap`, what runs past the end comes in again at the start.
struct Buffer {
    Buffer(float seconds, bool wrap);
    void add(size_t at, float v);
    [[nodiscard]] size_t size() const { return samples.size(); }
    std::vector<float> samples;
    bool wrap;
};

// A plucked string (Karplus-Strong) of `hertz`, `seconds` long, added at `start`.
void pluck(Buffer& out, float start, float hertz, float seconds, float level, Rng& rng);
// A struck bar or bell: partials at `ratios` of `hertz`, each decaying over `decay` / ratio.
void strike(Buffer& out, float start, float hertz, const std::vector<float>& ratios, float decay, float level);

// Scales to `peak`, fades the ends of a one-shot over a few milliseconds, and rounds to 16 bits.
std::vector<int16_t> finish(const std::vector<float>& samples, float peak, bool loop);

}  // namespace soundgen
