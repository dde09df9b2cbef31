/*
 * Maps play time to a position in a clip, calls the events the play head passes, and samples
 * curves and bone tracks. Play time counts on without wrapping, so fireEvents cuts a step into
 * passes one clip length long and firePass picks and orders the events within each. The traits
 * turn events, curves and bone tracks into positional arrays and back; a bone key that cannot be
 * used leaves a fault text in its track, which problems() passes on.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OperationCall.h"

namespace engine {
namespace {
// A long frame over a very short looping clip would otherwise call its events thousands of
// times in one step; more passes than this in one step are skipped.
constexpr int kMaxPassesPerStep = 64;

// A result of 0 without an error text is reported as a missing operation. Failures are just
// logged, so the pass goes on with its next event.
void fire(const AnimationClip& clip, const AnimationEvent& e, GameObject& go) {
    std::string error;
    if (OperationCall::sendToComponents(go, e.op, e.arg, error) == 0 && error.empty())
        error = "no component has an operation '" + e.op + "'";
    if (!error.empty())
        Log::error("Animation event '" + e.op + "' of clip '" + clip.name + "' on " + go.path() + ": " + error);
}

// Fires, in play order, the events of one pass over clip positions from a to b (b below a
// when running backwards). An event exactly at a fires only when includeA is set.
void firePass(const AnimationClip& clip, GameObject& go, double a, double b, bool includeA) {
    const bool backwards = b < a;
    std::vector<const AnimationEvent*> due;
    for (const AnimationEvent& e : clip.events) {
        double t = e.time;
        bool pastA = backwards ? t < a : t > a;
        bool beforeB = backwards ? t >= b : t <= b;
        // The start is left out and the end taken in, so an event at 0.5 fires in the step from
        // 0.4 to 0.5 and not again in the step from 0.5 to 0.6.
        if ((pastA || (includeA && t == a)) && beforeB) due.push_back(&e);
    }
    // The events list need not be in time order; play order is.
    std::stable_sort(due.begin(), due.end(), [&](const AnimationEvent* x, const AnimationEvent* y) {
        // Events sharing a time keep their listed order in both directions, because the sort is
        // stable.
        return backwards ? x->time > y->time : x->time < y->time;
    });
    for (const AnimationEvent* e : due) fire(clip, *e, go);
}
}  // namespace

float AnimationClip::position(double playTime, WrapMode mode) const {
    if (playTime <= 0 || length <= 0) return 0.0f;
    const double len = length;
    switch (mode) {
        case WrapMode::Loop: return static_cast<float>(std::fmod(playTime, len));
        case WrapMode::PingPong: {
            // One cycle is there and back: with length 2, play time 3 lies past the end and folds
            // to 4 - 3 = 1.
            double t = std::fmod(playTime, 2 * len);
            return static_cast<float>(t <= len ? t : 2 * len - t);
        }
        default: return static_cast<float>(std::min(playTime, len));
    }
}

void AnimationClip::fireEvents(GameObject& go, double from, double to, WrapMode mode, bool includeStart) const {
    // A step of no length matters just at a start, when events at that very moment are due.
    if (events.empty() || to < from || (to == from && !includeStart)) return;
    const double len = length;
    if (len <= 0) {
        if (includeStart) firePass(*this, go, 0, 0, true);
        return;
    }
    if (mode != WrapMode::Loop && mode != WrapMode::PingPong) {
        // Clamping both ends makes a equal b once the head rests at the end, so events there are
        // not called again.
        double a = std::min(from, len), b = std::min(to, len);
        if (a < b || includeStart) firePass(*this, go, a, b, includeStart);
        return;
    }
    auto first = static_cast<int64_t>(std::floor(from / len));
    // With length 2, a step from 1 to 4 gives last = 2, which the boundary rule lowers to 1; the
    // event at position 0 is left for the following step.
    auto last = static_cast<int64_t>(std::floor(to / len));
    // A play time exactly on a pass boundary belongs to the pass it ends.
    if (last > first && to == static_cast<double>(last) * len) --last;
    // Keeps just the last pass, from its very beginning, so events at its start still fire.
    if (last - first >= kMaxPassesPerStep) {
        first = last;
        from = static_cast<double>(last) * len;
        includeStart = true;
    }
    for (int64_t k = first; k <= last; ++k) {
        const double start = static_cast<double>(k) * len;
        // Cuts the step to this pass: with length 2, a step from 1 to 3 is 1 to 2 in pass 0 and 0
        // to 1 in pass 1.
        const double a = std::max(from, start) - start, b = std::min(to, start + len) - start;
        if (mode == WrapMode::PingPong) {
            // A turning point is the end of one pass and the start of the next: it fires once.
            const bool includeA = k == first && includeStart;
            // Odd passes run backwards: with length 2, the local span 0 to 1 becomes positions 2
            // down to 1.
            if (k % 2 != 0) firePass(*this, go, len - a, len - b, includeA);
            else firePass(*this, go, a, b, includeA);
        } else {
            // A loop's start is a moment of its own after the previous pass's end.
            const bool includeA = k > first || includeStart || (a == 0 && from > 0);
            // The a == 0 case picks up a start event that the boundary rule held back when the
            // previous step ended exactly there.
            firePass(*this, go, a, b, includeA);
        }
    }
}

TypeDesc ValueTraits<AnimationEvent>::type() {
    TypeDesc t{ValueKind::Array};
    t.members = {{"time", ValueTraits<float>::type()}, {"op", ValueTraits<std::string>::type()}, {"arg", ValueTraits<Value>::type()}};
    return t;
}

Value ValueTraits<AnimationEvent>::to(const AnimationEvent& e) { return std::vector<Value>{e.time, e.op, e.arg}; }

AnimationEvent ValueTraits<AnimationEvent>::from(const Value& v) {
    const auto& m = v.asArray();
    AnimationEvent e;
    if (m.size() > 0) e.time = m[0].asFloat();
    if (m.size() > 1) e.op = m[1].asString();
    if (m.size() > 2) e.arg = m[2];
    return e;
}

float AnimationCurve::evaluate(float time) const {
    // Without keys the factor is 1, which leaves a scaled value as it is.
    if (keys.empty()) return 1.0f;
    if (time <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i)
        if (time <= keys[i].x) {
            float span = keys[i].x - keys[i - 1].x;
            float t = span > 0 ? (time - keys[i - 1].x) / span : 1.0f;
            // Keys (0, 1) and (2, 0) at time 0.5 give t = 0.25 and 1 - 0.25 = 0.75.
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * t;
        }
    return keys.back().y;
}

TypeDesc ValueTraits<AnimationCurve>::type() {
    TypeDesc t{ValueKind::Array};
    t.members = {{"property", ValueTraits<std::string>::type()}, {"keys", ValueTraits<std::vector<Vector2>>::type()}};
    return t;
}

Value ValueTraits<AnimationCurve>::to(const AnimationCurve& c) {
    return std::vector<Value>{c.property, ValueTraits<std::vector<Vector2>>::to(c.keys)};
}

AnimationCurve ValueTraits<AnimationCurve>::from(const Value& v) {
    const auto& m = v.asArray();
    AnimationCurve c;
    if (m.size() > 0) c.property = m[0].asString();
    if (m.size() > 1) c.keys = ValueTraits<std::vector<Vector2>>::from(m[1]);
    return c;
}

TypeDesc ValueTraits<BoneTrack>::type() {
    TypeDesc keys = ValueTraits<std::vector<std::vector<float>>>::type();
    TypeDesc t{ValueKind::Array};
    t.members = {{"bone", ValueTraits<std::string>::type()}, {"rotation", keys}, {"translation", keys}};
    return t;
}

Value ValueTraits<BoneTrack>::to(const BoneTrack& t) {
    std::vector<std::vector<float>> r, p;
    for (size_t i = 0; i < t.rotations.size(); ++i) {
        Vector3 e = t.rotations[i].eulerAngles();
        // Angles above 180 are written as their negative equal: 330 becomes -30.
        auto signedAngle = [](float a) { return a > 180.0f ? a - 360.0f : a; };
        r.push_back({t.rotationTimes[i], signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)});
    }
    for (size_t i = 0; i < t.translations.size(); ++i)
        p.push_back({t.translationTimes[i], t.translations[i].x, t.translations[i].y, t.translations[i].z});
    return std::vector<Value>{t.bone, ValueTraits<std::vector<std::vector<float>>>::to(r),
                              ValueTraits<std::vector<std::vector<float>>>::to(p)};
}

BoneTrack ValueTraits<BoneTrack>::from(const Value& v) {
    BoneTrack t;
    if (v.kind() != ValueKind::Array) return t;
    const auto& m = v.asArray();
    auto given = [&](size_t i) { return i < m.size() && !m[i].isNull(); };
    if (given(0)) t.bone = m[0].asString();
    auto keys = [&](size_t i, const char* what, auto add) {
        if (!given(i)) return;
        const auto list = ValueTraits<std::vector<std::vector<float>>>::from(m[i]);
        float last = -1e30f;
        for (size_t k = 0; k < list.size(); ++k) {
            const auto& key = list[k];
            // Equal times pass. Order matters because between() searches the times by halving, and
            // a NaN would break that search.
            if (key.size() != 4 || !std::isfinite(key[0]) || key[0] < last) {
                if (t.fault.empty())
                    t.fault = std::string(what) + " key " + std::to_string(k) +
                              (key.size() != 4 ? " is not [time, x, y, z]" : " comes before the key ahead of it");
                // Ends this list alone: keys already added stay, and the other list is still read.
                return;
            }
            last = key[0];
            add(key);
        }
    };
    keys(1, "rotation", [&](const std::vector<float>& k) {
        t.rotationTimes.push_back(k[0]);
        t.rotations.push_back(Quaternion::euler(k[1], k[2], k[3]));
    });
    keys(2, "translation", [&](const std::vector<float>& k) {
        t.translationTimes.push_back(k[0]);
        t.translations.push_back({k[1], k[2], k[3]});
    });
    return t;
}

namespace {
// The keys around `time` and how far between them it lies (the same key twice at the ends).
struct KeySpan {
    size_t a, b;
    float f;
};
KeySpan between(const std::vector<float>& times, float time) {
    // Finds the first key later than time, so of two keys at one time the later wins: times 0, 1,
    // 1, 2 at 1 give keys 2 and 3 with f = 0.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    if (it == times.begin()) return {0, 0, 0.0f};
    if (it == times.end()) return {times.size() - 1, times.size() - 1, 0.0f};
    const auto i = static_cast<size_t>(it - times.begin());
    const float span = times[i] - times[i - 1];
    return {i - 1, i, span > 0 ? (time - times[i - 1]) / span : 1.0f};
}
}  // namespace

Quaternion BoneTrack::rotationAt(float time, Quaternion rest) const {
    // Times and rotations grow together in from(), so this one test keeps between() from an empty
    // list.
    if (rotations.empty()) return rest;
    const KeySpan k = between(rotationTimes, time);
    Quaternion a = rotations[k.a], b = rotations[k.b];
    if (k.a == k.b) return a;
    return Quaternion::slerp(a, b, k.f);
}

Vector3 BoneTrack::translationAt(float time, Vector3 rest) const {
    if (translations.empty()) return rest;
    const KeySpan k = between(translationTimes, time);
    return translations[k.a] + (translations[k.b] - translations[k.a]) * k.f;
}

std::vector<std::string> AnimationClip::problems() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].bone.empty()) out.push_back("bone track " + std::to_string(i) + " names no bone");
        if (!bones[i].fault.empty()) out.push_back("bone track '" + bones[i].bone + "': " + bones[i].fault);
    }
    return out;
}

const AnimationCurve* AnimationClip::curve(const std::string& property) const {
    for (const AnimationCurve& c : curves)
        if (c.property == property) return &c;
    return nullptr;
}

namespace {
// The comma runs the registration while statics are initialised and gives the constant a value.
const bool animationClipType = (AssetTypes::add<AnimationClip>("AnimationClip"), true);
}

REGISTER_CLASS_AS(AnimationClip, Asset, "AnimationClip") {
    field("length", &AnimationClip::length);
    field("wrapMode", &AnimationClip::wrapMode);
    field("events", &AnimationClip::events);
    field("rootVelocity", &AnimationClip::rootVelocity);
    field("rootTurn", &AnimationClip::rootTurn);
    field("curves", &AnimationClip::curves);
    field("bones", &AnimationClip::bones);
}

}  // namespace engine
