// The island's ambience: how much of each bed (surf, wind, forest, cave, under water) is heard
// where the survivor stands. A plain function of the terrain and two points, so it draws no
// random numbers and changes nothing in the game; the window's backend cross-fades the beds
// towards these weights (AmbienceFader).
//
// - surf: ground near the sea's level and out on the water, gone 6 m above it;
// - wind: the hills, from 6 m above the sea to full at 14 m;
// - forest (birds and insects): the trees within 18 m, full at 24 of them;
// - cave: beyond the terrain's edge on dry feet, where the underground levels are built;
// - under water: the listener below the sea's surface; it muffles the rest.
#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class TerrainData;

struct AmbienceMix {
    bool island = false;  // a scene with a terrain: its beds and the mission score play
    float surf = 0, wind = 0, forest = 0, cave = 0, underWater = 0;
};

struct AmbienceWhere {
    const TerrainData* terrain = nullptr;
    Vector3 terrainCorner;
    float seaLevel = 0;
    Vector3 survivor;  // where the beds are chosen
    Vector3 listener;  // where under water is decided (the camera)
};

class Ambience {
public:
    // The clips of the beds, in AmbienceMix's order, and the mission score's.
    static constexpr const char* kBedClips[] = {"ambience_surf", "ambience_wind", "ambience_forest", "ambience_cave"};
    static constexpr const char* kScoreClip = "mission_score";
    [[nodiscard]] static AmbienceMix at(const AmbienceWhere& where);
    static constexpr float kForestRadius = 18.0f;
    static constexpr int kForestFull = 24;
};

// Moves each bed's weight towards its target at one full fade per `fadeSeconds`, so walking
// from the beach into the forest swaps surf for birds over a couple of seconds.
class AmbienceFader {
public:
    explicit AmbienceFader(float fadeSeconds = 2.0f) : fade_(fadeSeconds) {}
    const AmbienceMix& step(const AmbienceMix& target, float seconds);
    [[nodiscard]] const AmbienceMix& current() const { return now_; }

private:
    float fade_;
    AmbienceMix now_;
};

}  // namespace engine
