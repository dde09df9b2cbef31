/*
 * Makes sound by arithmetic: seeded noise, recursive filters, envelopes, and two instruments that
 * mix into a Buffer. A filter remembers its last samples, so one object serves one stream, fed in
 * order. Levels may add up freely while mixing, because finish scales the sum to its peak at the
 * end.
 */
#include "tools/soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Hashes the name with 32-bit FNV-1a, so the same name gives the same sequence on every run.
Rng Rng::of(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return Rng(h);
}

// A 32-bit xorshift step. Zero would stay zero for ever, which is why the constructor turns a seed
// of 0 into 1.
uint32_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps 24 bits, as many as a float holds exactly, so the result can be 0 but never 1.
float Rng::uniform() { return static_cast<float>(next() >> 8) / 16777216.0f; }
float Rng::noise() { return uniform() * 2.0f - 1.0f; }

// Leaves the remembered samples alone, so a sweep can retune the filter mid-sound. The clamp keeps
// hertz between 10 and 9,922.5, below half the sample rate; q must not be zero.
void Biquad::set(Shape shape, float hertz, float q) {
    const float w = 2 * kPi * std::clamp(hertz, 10.0f, kRate * 0.45f) / kRate;
    const float c = std::cos(w), alpha = std::sin(w) / (2 * q);
    float b0, b1, b2;
    switch (shape) {
        case Shape::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
        case Shape::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
        default: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    const float a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
}

float Biquad::operator()(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

void OnePole::set(float hertz) { a_ = 1 - std::exp(-2 * kPi * hertz / kRate); }
float OnePole::lowPass(float x) { return y_ += a_ * (x - y_); }

float hit(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float shape(float t, float attack, float release, float length) {
    if (t < 0 || t > length) return 0;
    return std::min({1.0f, t / std::max(attack, 1e-4f), (length - t) / std::max(release, 1e-4f)});
}

Buffer::Buffer(float seconds, bool w) : samples(static_cast<size_t>(seconds * kRate), 0.0f), wrap(w) {}

void Buffer::add(size_t at, float v) {
    if (at < samples.size()) samples[at] += v;
    else if (wrap && !samples.empty()) samples[at % samples.size()] += v;
}

void pluck(Buffer& out, float start, float hertz, float seconds, float level, Rng& rng) {
    const auto period = static_cast<size_t>(std::max(2.0f, kRate / hertz));
    std::vector<float> line(period);
    for (float& v : line) v = rng.noise();
    const auto from = static_cast<size_t>(start * kRate), count = static_cast<size_t>(seconds * kRate);
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (at + 1) % period;
        const float v = line[at];
        // Each pass averages neighbours and keeps 99.4 %, so high partials die first. The line's
        // length sets the pitch: 50 samples give 441 Hz.
        line[at] = 0.497f * (v + line[next]);
        at = next;
        out.add(from + i, level * v * std::min(1.0f, static_cast<float>(count - i) / 400.0f));
    }
}

void strike(Buffer& out, float start, float hertz, const std::vector<float>& ratios, float decay, float level) {
    const auto from = static_cast<size_t>(start * kRate);
    const auto count = static_cast<size_t>(decay * 5 * kRate);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float s = 0;
        for (size_t k = 0; k < ratios.size(); ++k)
            s += std::sin(2 * kPi * hertz * ratios[k] * t) * std::exp(-t * ratios[k] / decay) / static_cast<float>(k + 1);
        out.add(from + i, level * s * std::min(1.0f, t / 0.002f));
    }
}

std::vector<int16_t> finish(const std::vector<float>& samples, float peak, bool loop) {
    float most = 0;
    for (float v : samples) most = std::max(most, std::fabs(v));
    const float scale = most > 0 ? peak / most : 0;
    std::vector<int16_t> out(samples.size());
    const float fade = 0.004f * kRate;
    for (size_t i = 0; i < samples.size(); ++i) {
        float edge = 1;
        // A loop is not faded, as that would leave a dip at its seam. For a one-shot the fade is
        // 0.004 * 22,050, about 88 samples at each end.
        if (!loop) edge = std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(samples.size() - 1 - i) / fade});
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * scale * edge, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

}  // namespace soundgen
