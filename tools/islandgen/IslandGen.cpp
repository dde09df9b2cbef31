// islandgen: turns the island's layout (content/island/layout.json) into the terrain asset the
// survival scene loads (content/assets/island.json): a height field with a coastline, beach,
// hills, a lagoon and flattened clearings, and thousands of trees kept off clearings and paths
// and out of the places cameras look from.
// The same layout and seed always give the same file, so the asset can be regenerated and
// diffed: `make island`.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace {

using nlohmann::json;

struct Circle {
    float x = 0, z = 0, radius = 0;
};
struct Hill {
    float x = 0, z = 0, height = 0, spread = 1;
};
// A crater lake: a bowl from `bottom` at its centre to `rim` at `radius`, on a hill whose
// flanks fall `slope` metres outward to the surrounding ground.
struct Lagoon {
    float x = 0, z = 0, radius = 1, bottom = 0, rim = 10, slope = 16;
};
struct Segment {
    float ax = 0, az = 0, bx = 0, bz = 0;
};
struct Prototype {
    std::string prefab;
    float radius = 0.3f, height = 6.0f, share = 1.0f;
};

// A small PCG32 of our own, so the file does not change when the engine's random numbers do.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) { next(); }
    uint32_t next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    float unit() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    uint64_t state_;
};

float smoothstep(float e0, float e1, float v) {
    float t = engine::mathf::clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

float distanceToSegment(const Segment& s, float x, float z) {
    float dx = s.bx - s.ax, dz = s.bz - s.az;
    float len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? engine::mathf::clamp01(((x - s.ax) * dx + (z - s.az) * dz) / len2) : 0.0f;
    float px = s.ax + t * dx - x, pz = s.az + t * dz - z;
    return std::sqrt(px * px + pz * pz);
}

class Island {
public:
    explicit Island(const json& layout) {
        corner_ = {layout.at("corner")[0], layout.at("corner")[1], layout.at("corner")[2]};
        size_ = {layout.at("size")[0], layout.at("size")[1], layout.at("size")[2]};
        seaLevel_ = layout.at("seaLevel");
        seaFloor_ = layout.at("seaFloor");
        const json& coast = layout.at("coast");
        coastRadius_ = coast.at("radius");
        for (const auto& w : coast.at("waves")) waves_.push_back({w[0], w[1], w[2]});
        northLimit_ = coast.at("northLimit");
        beachWidth_ = coast.at("beachWidth");
        noiseAmplitude_ = layout.at("noise").at("amplitude");
        noiseFeature_ = layout.at("noise").at("featureSize");
        for (const auto& h : layout.at("hills")) hills_.push_back({h["center"][0], h["center"][1], h["height"], h["spread"]});
        for (const auto& l : layout.at("lagoons"))
            lagoons_.push_back({l["center"][0], l["center"][1], l["radius"], l["bottom"], l["rim"], l["slope"]});
        for (const auto& c : layout.at("clearings")) clearings_.push_back({c["center"][0], c["center"][1], c["radius"]});
        for (const auto& p : layout.at("paths")) paths_.push_back({p[0][0], p[0][1], p[1][0], p[1][1]});
        if (layout.contains("views"))
            for (const auto& v : layout.at("views")) views_.push_back({v["center"][0], v["center"][1], v["radius"]});
        pathWidth_ = layout.at("pathWidth");
    }

    // How far inland a point lies from the waterline (negative out at sea).
    [[nodiscard]] float coastDistance(float x, float z) const {
        float r = std::sqrt(x * x + z * z);
        float theta = std::atan2(z, x);
        float radius = coastRadius_;
        for (const auto& w : waves_) radius += w[1] * std::sin(w[0] * theta + w[2]);
        return std::min(radius - r, northLimit_ - z);
    }

    // 1 inside a clearing, blending to 0 eight metres past its edge.
    [[nodiscard]] float clearingWeight(float x, float z) const {
        float w = 0;
        for (const auto& c : clearings_) {
            float d = std::hypot(x - c.x, z - c.z);
            w = std::max(w, 1.0f - smoothstep(c.radius, c.radius + 8.0f, d));
        }
        return w;
    }

    [[nodiscard]] float height(float x, float z) const {
        float c = coastDistance(x, z);
        float y;
        if (c <= 0) {
            y = std::max(seaFloor_, seaLevel_ + c * 0.35f);
        } else if (c < beachWidth_) {
            y = seaLevel_ * (1.0f - c / beachWidth_);
        } else {
            float inland = smoothstep(beachWidth_, beachWidth_ + 12.0f, c);
            float n = (engine::mathf::perlinNoise(x / noiseFeature_ + 31.7f, z / noiseFeature_ + 11.3f) - 0.5f) * 2.0f;
            float hills = 0;
            for (const auto& h : hills_) {
                float d2 = (x - h.x) * (x - h.x) + (z - h.z) * (z - h.z);
                hills += h.height * std::exp(-d2 / (2.0f * h.spread * h.spread));
            }
            y = inland * (hills + noiseAmplitude_ * n);
        }
        y = engine::mathf::lerp(y, 0.0f, clearingWeight(x, z));
        for (const auto& l : lagoons_) {
            float d = std::hypot(x - l.x, z - l.z);
            if (d < l.radius) {
                float t = d / l.radius;
                y = l.bottom + (l.rim - l.bottom) * t * t;
            } else if (d < l.radius + l.slope) {
                float flank = l.rim * (1.0f - smoothstep(l.radius, l.radius + l.slope, d));
                y = std::max(y, flank);
            }
        }
        return y;
    }

    [[nodiscard]] bool treeAllowed(float x, float z, float maxHeight) const {
        if (coastDistance(x, z) < 3.0f) return false;
        float y = height(x, z);
        if (y < -0.25f || y > maxHeight) return false;  // clear of the surf
        for (const auto& c : clearings_)
            if (std::hypot(x - c.x, z - c.z) < c.radius + 3.0f) return false;
        for (const auto& p : paths_)
            if (distanceToSegment(p, x, z) < pathWidth_) return false;
        for (const auto& l : lagoons_)
            if (std::hypot(x - l.x, z - l.z) < l.radius + 3.0f) return false;
        return true;
    }

    // A camera's place: a tree standing there would fill its picture with leaves.
    [[nodiscard]] bool inView(float x, float z) const {
        for (const auto& v : views_)
            if (std::hypot(x - v.x, z - v.z) < v.radius) return true;
        return false;
    }

    engine::Vector3 corner_, size_;

private:
    float seaLevel_, seaFloor_, coastRadius_, northLimit_, beachWidth_, noiseAmplitude_, noiseFeature_, pathWidth_;
    std::vector<std::array<float, 3>> waves_;
    std::vector<Hill> hills_;
    std::vector<Lagoon> lagoons_;
    std::vector<Circle> clearings_;
    std::vector<Segment> paths_;
    std::vector<Circle> views_;
};

// Shortest text that reads back as the same float, so the file is stable and exact.
std::string num(float v) { return engine::formatNumber(v); }

int generate(const std::string& layoutPath, const std::string& outPath) {
    std::ifstream in(layoutPath);
    if (!in) {
        std::cerr << "islandgen: cannot read " << layoutPath << "\n";
        return 2;
    }
    json layout;
    try {
        layout = json::parse(in);
    } catch (const json::exception& e) {
        std::cerr << "islandgen: " << layoutPath << ": " << e.what() << "\n";
        return 2;
    }
    try {
        Island island(layout);
        const int res = layout.at("resolution");
        const float sx = island.size_.x, sy = island.size_.y, sz = island.size_.z;
        const float base = island.corner_.y;

        std::ostringstream out;
        out << "{\"comment\": \"Generated by tools/islandgen from content/island/layout.json; do not edit by hand.\",\n";
        out << " \"assets\": [{\"type\": \"TerrainData\", \"name\": \"" << layout.at("terrainName").get<std::string>()
            << "\", \"heightmapResolution\": " << res << ", \"size\": [" << num(sx) << ", " << num(sy) << ", " << num(sz)
            << "],\n";
        std::vector<Prototype> prototypes;
        for (const auto& p : layout.at("prototypes"))
            prototypes.push_back({p["prefab"], p["colliderRadius"], p["colliderHeight"], p["share"]});
        out << "  \"treePrototypes\": [";
        for (size_t i = 0; i < prototypes.size(); ++i)
            out << (i ? ", " : "") << "{\"prefab\": \"" << prototypes[i].prefab << "\", \"colliderRadius\": "
                << num(prototypes[i].radius) << ", \"colliderHeight\": " << num(prototypes[i].height) << "}";
        out << "],\n  \"heights\": [\n";
        for (int zi = 0; zi < res; ++zi) {
            out << "   ";
            for (int xi = 0; xi < res; ++xi) {
                float wx = island.corner_.x + sx * static_cast<float>(xi) / static_cast<float>(res - 1);
                float wz = island.corner_.z + sz * static_cast<float>(zi) / static_cast<float>(res - 1);
                float h = engine::mathf::clamp01((island.height(wx, wz) - base) / sy);
                // Four decimals of 40 m: 4 mm steps, plenty for ground.
                h = std::round(h * 10000.0f) / 10000.0f;
                out << num(h) << (xi + 1 < res ? "," : "");
            }
            out << (zi + 1 < res ? ",\n" : "\n");
        }
        out << "  ],\n  \"treeInstances\": [\n";

        Rng rng(layout.at("seed").get<uint64_t>());
        const float spacing = layout.at("treeSpacing");
        const float maxHeight = layout.at("treeMaxHeight");
        const int count = layout.at("treeCount");
        std::vector<std::pair<float, float>> placed;
        const int grid = static_cast<int>(std::ceil(std::max(sx, sz) / spacing));
        std::vector<std::vector<int>> cells(static_cast<size_t>(grid) * grid);
        auto cellOf = [&](float x, float z) {
            int cx = std::clamp(static_cast<int>((x - island.corner_.x) / spacing), 0, grid - 1);
            int cz = std::clamp(static_cast<int>((z - island.corner_.z) / spacing), 0, grid - 1);
            return std::pair{cx, cz};
        };
        auto crowded = [&](float x, float z) {
            auto [cx, cz] = cellOf(x, z);
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = cx + dx, nz = cz + dz;
                    if (nx < 0 || nz < 0 || nx >= grid || nz >= grid) continue;
                    for (int i : cells[static_cast<size_t>(nz) * grid + nx])
                        if (std::hypot(placed[i].first - x, placed[i].second - z) < spacing) return true;
                }
            return false;
        };
        bool first = true;
        int written = 0;
        // A tree in a camera's view is placed and drawn for like any other but not written, so
        // every other tree keeps its place and looks.
        auto emit = [&](float x, float z, int prototype, bool write) {
            auto [cx, cz] = cellOf(x, z);
            cells[static_cast<size_t>(cz) * grid + cx].push_back(static_cast<int>(placed.size()));
            placed.emplace_back(x, z);
            float nx = (x - island.corner_.x) / sx, nz = (z - island.corner_.z) / sz;
            float ny = engine::mathf::clamp01((island.height(x, z) - base) / sy);
            float width = rng.range(0.9f, 1.2f), height = rng.range(0.85f, 1.25f), rot = rng.range(0.0f, 6.2831f);
            auto r4 = [](float v) { return std::round(v * 1e5f) / 1e5f; };
            if (!write) return;
            written++;
            out << (first ? "   " : ",\n   ") << "{\"position\": [" << num(r4(nx)) << ", " << num(r4(ny)) << ", " << num(r4(nz))
                << "], \"widthScale\": " << num(r4(width)) << ", \"heightScale\": " << num(r4(height))
                << ", \"rotation\": " << num(r4(rot)) << ", \"prototypeIndex\": " << prototype << "}";
            first = false;
        };
        for (const auto& t : layout.at("fixedTrees")) emit(t[0], t[1], 0, true);
        int attempts = 0;
        while (static_cast<int>(placed.size()) < count + static_cast<int>(layout.at("fixedTrees").size()) &&
               attempts < count * 200) {
            ++attempts;
            float x = rng.range(island.corner_.x, island.corner_.x + sx);
            float z = rng.range(island.corner_.z, island.corner_.z + sz);
            if (!island.treeAllowed(x, z, maxHeight) || crowded(x, z)) continue;
            float pick = rng.unit();
            int prototype = 0;
            for (float acc = 0; prototype < static_cast<int>(prototypes.size()) - 1; ++prototype) {
                acc += prototypes[prototype].share;
                if (pick < acc) break;
            }
            emit(x, z, prototype, !island.inView(x, z));
        }
        out << "\n  ]}]}\n";

        std::string tmp = outPath + ".tmp";
        {
            std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
            file << out.str();
            if (!file.flush()) {
                std::cerr << "islandgen: cannot write " << tmp << "\n";
                return 2;
            }
        }
        if (std::rename(tmp.c_str(), outPath.c_str()) != 0) {
            std::cerr << "islandgen: cannot replace " << outPath << "\n";
            return 2;
        }
        std::cout << "islandgen: " << outPath << ": " << res << " x " << res << " heights, " << written
                  << " trees\n";
        return 0;
    } catch (const json::exception& e) {
        std::cerr << "islandgen: " << layoutPath << ": a field is missing or of the wrong type: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: islandgen LAYOUT.json OUT.json\n";
        return 2;
    }
    return generate(argv[1], argv[2]);
}
