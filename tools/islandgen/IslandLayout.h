// The island's layout as the generator uses it, read from content/island/layout.json by one
// function that checks every field first: a modder's mistake is refused by name before any
// height is computed, so the generator itself never meets a value it cannot work with.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace islandgen {

using Point = std::array<float, 2>;  // x, z in world metres

struct Circle {
    Point center{};
    float radius = 0;
};
struct Hill {
    Point center{};
    float height = 0, spread = 1;
};
// A crater lake: a bowl from `bottom` at its centre to `rim` at `radius`, on a hill whose
// flanks fall `slope` metres outward to the surrounding ground.
struct Lagoon {
    Point center{};
    float radius = 1, bottom = 0, rim = 10, slope = 16;
};
struct Segment {
    Point a{}, b{};
};
struct Prototype {
    std::string prefab;
    float radius = 0.3f, height = 6.0f, share = 1.0f;
};

struct IslandLayout {
    uint64_t seed = 0;
    std::string terrainName;
    std::array<float, 3> corner{}, size{};
    int resolution = 0;
    float seaLevel = 0, seaFloor = 0;
    float coastRadius = 0, northLimit = 0, beachWidth = 0;
    std::vector<std::array<float, 3>> waves;  // frequency round the coast, amplitude, phase
    float noiseAmplitude = 0, noiseFeature = 1;
    std::vector<Hill> hills;
    std::vector<Lagoon> lagoons;
    std::vector<Circle> clearings;
    std::vector<Segment> paths;
    float pathWidth = 0;
    std::vector<Circle> views;
    std::vector<Prototype> prototypes;
    int treeCount = 0;
    float treeSpacing = 1, treeMaxHeight = 0;
    std::vector<Point> fixedTrees;
};

// Fills `out` from a parsed layout. Returns what is wrong, one line a fault, each starting with
// the field's path ("hills[0].center: ..."); empty when the layout can be generated.
[[nodiscard]] std::vector<std::string> readLayout(const nlohmann::json& doc, IslandLayout& out);

}  // namespace islandgen
