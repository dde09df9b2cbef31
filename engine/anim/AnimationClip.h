// Animation clips as the engine knows them headless: a length, how playback wraps at the
// end, events — operations called by name on the playing object's components when the
// play head passes their time — and the clip's root motion: how far its root travels and
// turns per second, in the character's own axes (a walk carries the walker forward at its
// stride's pace), and the bone tracks that pose a character while it is drawn.
// In an asset file:
//   {"type": "AnimationClip", "name": "walk", "length": 1.2, "wrapMode": "Loop",
//    "rootVelocity": [0, 0, 1.5],
//    "events": [{"time": 0.3, "op": "footStep"}, {"time": 0.9, "op": "JumpSound", "arg": 0.1}]}
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;

// Once: stop at the end and rewind. Loop: start over. PingPong: run back and forth.
// ClampForever: hold the last frame and keep playing. Default: the clip's (or player's) own.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

template <>
struct EnumNames<WrapMode> {
    static std::vector<std::string> names() { return {"Default", "Once", "Loop", "PingPong", "ClampForever"}; }
};

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string op;
    Value arg;  // null: no argument
};

template <>
struct ValueTraits<AnimationEvent> {
    static TypeDesc type();
    static Value to(const AnimationEvent& e);
    static AnimationEvent from(const Value& v);
};

// A value the clip sweeps over its length for what is drawn (game state never reads it):
// keys of [time, value], straight lines between them, held before the first and after the
// last. "alpha" scales the alpha of the playing object's image (fades, a blood flash).
//   "curves": [{"property": "alpha", "keys": [[0, 1], [2, 0]]}]
struct AnimationCurve {
    std::string property;
    std::vector<Vector2> keys;
    [[nodiscard]] float evaluate(float time) const;
};

template <>
struct ValueTraits<AnimationCurve> {
    static TypeDesc type();
    static Value to(const AnimationCurve& c);
    static AnimationCurve from(const Value& v);
};

// How one bone turns, and optionally where it sits, over the clip — for what is drawn; game
// state never reads it. Keys are [time, x, y, z]: Euler angles in degrees for rotation, the
// bone's position in its parent's space for translation; straight lines between keys
// (rotations the shorter way round), held before the first and after the last.
//   "bones": [{"bone": "LeftThigh", "rotation": [[0, 30, 0, 0], [0.5, -30, 0, 0], [1, 30, 0, 0]]},
//             {"bone": "Hips", "translation": [[0, 0, 0.95, 0], [0.5, 0, 0.9, 0]]}]
struct BoneTrack {
    std::string bone;
    std::vector<float> rotationTimes;
    std::vector<Quaternion> rotations;
    std::vector<float> translationTimes;
    std::vector<Vector3> translations;
    std::string fault;  // a malformed key, named by the clip's problems()

    [[nodiscard]] Quaternion rotationAt(float time, Quaternion rest) const;
    [[nodiscard]] Vector3 translationAt(float time, Vector3 rest) const;
};

template <>
struct ValueTraits<BoneTrack> {
    static TypeDesc type();
    static Value to(const BoneTrack& t);
    static BoneTrack from(const Value& v);
};

class AnimationClip : public Asset {
public:
    float length = 0.0f;  // seconds
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationEvent> events;
    Vector3 rootVelocity;   // units per second, the character's own axes
    float rootTurn = 0.0f;  // degrees per second about the character's up axis
    [[nodiscard]] bool hasRootMotion() const { return rootVelocity != Vector3{} || rootTurn != 0.0f; }
    std::vector<AnimationCurve> curves;
    std::vector<BoneTrack> bones;

    // Malformed bone keys, refused with the asset file.
    [[nodiscard]] std::vector<std::string> problems() const override;

    // The clip's curve for a property, or null.
    [[nodiscard]] const AnimationCurve* curve(const std::string& property) const;

    // Where the play head is after `playTime` seconds of playing (Default plays once).
    [[nodiscard]] float position(double playTime, WrapMode mode) const;
    // Calls the events the play head passes while play time moves from `from` to `to`
    // (forward only). An event exactly at `from` fires only when `includeStart` is set (the
    // first step after a start); one at a loop's start fires on every pass.
    void fireEvents(GameObject& go, double from, double to, WrapMode mode, bool includeStart) const;
};

}  // namespace engine
