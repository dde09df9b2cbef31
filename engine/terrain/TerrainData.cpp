/*
 * Holds a height map and tree list, and turns their raw, possibly invalid fields into values the
 * rest of the terrain code can use. Most getters call prepare first, which does its work once per
 * revision: it settles resolution and size, fills in missing heights, clamps samples and caches
 * the height limits. The setters end in markChanged, which makes that work due again and tells the
 * colliders. Heights are stored normalised from 0 to 1, row by row along x, and are scaled by
 * size.y when read as heights, but not when copied as blocks.
 */
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace engine {

// Each distinct complaint once: edits re-check the data, and the log should not repeat itself.
void TerrainData::complain(const std::string& what) const {
    // insert reports whether the text was new, so a complaint with different numbers is logged
    // again.
    if (reported_.insert(what).second) Log::error("TerrainData '" + name + "': " + what);
}

void TerrainData::markChanged() {
    // The revision is also what the terrain's tree lookup and its collider compare to notice an
    // edit.
    ++revision_;
    Collider::markShapesChanged();
}

// Const so that getters can call it, yet it may rewrite heights as well as the caches. The first
// getter after a change is therefore a write. Fields assigned directly are not checked again until
// the revision moves.
void TerrainData::prepare() const {
    if (preparedRevision_ == revision_) return;
    // Recorded before the work starts, so a getter called during it would return at once instead
    // of recursing.
    preparedRevision_ = revision_;
    auto* self = const_cast<TerrainData*>(this);

    int32_t res = heightmapResolution;
    // At least 2 samples a side are needed for one cell; fewer would make the divisions by
    // resolution - 1 fail.
    if (res < 2 || res > kMaxResolution) {
        res = std::clamp(res, 2, kMaxResolution);
        complain("heightmapResolution " + std::to_string(heightmapResolution) + " is outside 2.." +
                 std::to_string(kMaxResolution) + "; using " + std::to_string(res));
    }
    resolution_ = res;
    size_ = size;
    // The repaired copy is used from here on and the size field keeps what was entered. The
    // negated test also catches NaN. A positive size keeps cell widths above zero.
    for (int a = 0; a < 3; ++a)
        if (!(size_[a] > 0.0f) || !std::isfinite(size_[a])) {
            complain(std::string("size.") + "xyz"[a] + " must be a positive number, not " + formatNumber(size[a]) +
                     "; using 1");
            size_[a] = 1.0f;
        }
    const size_t want = static_cast<size_t>(res) * static_cast<size_t>(res);
    // Samples are found by row times resolution, so a list of the wrong length cannot be used in
    // part and is dropped whole.
    if (!heights.empty() && heights.size() != want) {
        complain("heights holds " + std::to_string(heights.size()) + " samples, but a " + std::to_string(res) + " x " +
                 std::to_string(res) + " height map needs " + std::to_string(want) +
                 (generator.empty() ? "; using a flat field" : "; generating it instead"));
        self->heights.clear();
    }
    // Generated samples are stored in heights, so later changes to the noise settings have no
    // effect until that list is emptied or its length stops matching.
    if (heights.empty()) generate();
    // The limits start crossed over, so the first sample sets both. Samples from 0.2 to 0.8 with
    // size.y 50 end as 10 and 40.
    minHeight_ = 1.0f;
    maxHeight_ = 0.0f;
    for (float& h : self->heights) {
        if (!(h >= 0.0f)) h = 0.0f;  // also catches NaN
        if (h > 1.0f) h = 1.0f;
        minHeight_ = std::fmin(minHeight_, h);
        maxHeight_ = std::fmax(maxHeight_, h);
    }
    minHeight_ *= size_.y;
    maxHeight_ *= size_.y;

    int badTrees = 0;
    // Such trees stay in the list and are merely counted, so the indices of the others do not
    // shift.
    for (const TreeInstance& t : treeInstances)
        if (!prototypeOf(t)) ++badTrees;
    if (badTrees > 0)
        complain(std::to_string(badTrees) + " tree instance(s) name a prototype that does not exist (there are " +
                 std::to_string(treePrototypes.size()) + "); they do not collide");
}

void TerrainData::generate() const {
    auto* self = const_cast<TerrainData*>(this);
    const int32_t res = resolution_;
    // Filling first gives the flat field that both early returns rely on.
    self->heights.assign(static_cast<size_t>(res) * static_cast<size_t>(res), std::clamp(baseHeight, 0.0f, 1.0f));
    if (generator.empty() || generator == "flat") return;
    if (generator != "perlin") {
        complain("unknown generator '" + generator + "' (expected \"flat\" or \"perlin\"); using a flat field");
        return;
    }
    const int octaves = std::clamp(noiseOctaves, 1, 12);
    const float feature = noiseSize > 0.0f ? noiseSize : 1.0f;
    for (int32_t z = 0; z < res; ++z)
        for (int32_t x = 0; x < res; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(res - 1);
            float v = static_cast<float>(z) / static_cast<float>(res - 1);
            // Noise is sampled by distance across the terrain, not by sample number, so a finer
            // height map shows the same hills in more detail.
            float wx = u * size_.x / feature + noiseOffset.x, wz = v * size_.z / feature + noiseOffset.y;
            float sum = 0.0f, weight = 0.0f, amp = 1.0f, freq = 1.0f;
            for (int o = 0; o < octaves; ++o) {
                sum += mathf::perlinNoise(wx * freq, wz * freq) * amp;
                weight += amp;
                amp *= 0.5f;
                freq *= 2.0f;
            }
            // Dividing by the summed weights keeps the result in the range of a single octave:
            // three octaves weigh 1 + 0.5 + 0.25 = 1.75.
            float h = baseHeight + noiseAmplitude * (sum / weight);
            if (islandFalloff > 0.0f) {
                float du = (u - 0.5f) * 2.0f, dv = (v - 0.5f) * 2.0f;
                float r = std::sqrt(du * du + dv * dv);
                float inner = 1.0f - std::fmin(islandFalloff, 1.0f);
                // Fades from full height inside the inner radius to zero at distance 1, the middle
                // of each edge, so corners are at zero too. With islandFalloff 0.5 and r 0.75, k
                // is 0.5 and the smooth curve gives 0.25 * 2 = 0.5 of the height.
                float k = mathf::clamp01((1.0f - r) / std::fmax(1.0f - inner, 1e-6f));
                h *= k * k * (3.0f - 2.0f * k);
            }
            self->heights[static_cast<size_t>(z) * static_cast<size_t>(res) + static_cast<size_t>(x)] =
                std::clamp(h, 0.0f, 1.0f);
        }
}

int32_t TerrainData::resolution() const {
    prepare();
    return resolution_;
}

Vector3 TerrainData::terrainSize() const {
    prepare();
    return size_;
}

float TerrainData::cellWidth() const {
    prepare();
    return size_.x / static_cast<float>(resolution_ - 1);
}

float TerrainData::cellDepth() const {
    prepare();
    return size_.z / static_cast<float>(resolution_ - 1);
}

float TerrainData::sampleHeight(int32_t x, int32_t z) const {
    prepare();
    // Indices past the edge take the edge's sample.
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights[static_cast<size_t>(z) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)] * size_.y;
}

float TerrainData::interpolatedHeight(float localX, float localZ) const {
    prepare();
    const int32_t cells = resolution_ - 1;
    float gx = std::clamp(localX / cellWidth(), 0.0f, static_cast<float>(cells));
    float gz = std::clamp(localZ / cellDepth(), 0.0f, static_cast<float>(cells));
    // On the far edge gx equals cells; using the last cell with fx = 1 keeps i + 1 inside the map.
    int32_t i = std::min(static_cast<int32_t>(gx), cells - 1);
    int32_t j = std::min(static_cast<int32_t>(gz), cells - 1);
    float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
    float h00 = sampleHeight(i, j), h10 = sampleHeight(i + 1, j);
    float h01 = sampleHeight(i, j + 1), h11 = sampleHeight(i + 1, j + 1);
    // The diagonal runs from (i, j) to (i + 1, j + 1).
    if (fx >= fz) return h00 + fx * (h10 - h00) + fz * (h11 - h10);
    return h00 + fz * (h01 - h00) + fx * (h11 - h01);
}

float TerrainData::minHeight() const {
    prepare();
    return minHeight_;
}

float TerrainData::maxHeight() const {
    prepare();
    return maxHeight_;
}

bool TerrainData::getHeights(int32_t x, int32_t y, int32_t width, int32_t height, std::vector<std::vector<float>>& out,
                             std::string& error) const {
    prepare();
    // Cleared before the check, so a refused request leaves out empty.
    out.clear();
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > resolution_ || y + height > resolution_) {
        error = "a " + std::to_string(width) + " x " + std::to_string(height) + " block at (" + std::to_string(x) +
                ", " + std::to_string(y) + ") does not fit the " + std::to_string(resolution_) + " x " +
                std::to_string(resolution_) + " height map";
        return false;
    }
    out.resize(static_cast<size_t>(height));
    for (int32_t r = 0; r < height; ++r) {
        // The block's first sample in row r: at resolution 5, the block at (1, 2) starts at index
        // 11.
        auto begin = heights.begin() + (static_cast<ptrdiff_t>(y + r) * resolution_ + x);
        out[static_cast<size_t>(r)].assign(begin, begin + width);
    }
    return true;
}

bool TerrainData::setHeights(int32_t x, int32_t y, const std::vector<std::vector<float>>& block, std::string& error) {
    prepare();
    const int32_t rows = static_cast<int32_t>(block.size());
    const int32_t cols = rows > 0 ? static_cast<int32_t>(block[0].size()) : 0;
    // Uneven rows are refused before anything is written, so a failed call leaves the map
    // unchanged.
    for (size_t r = 0; r < block.size(); ++r)
        if (static_cast<int32_t>(block[r].size()) != cols) {
            error = "row " + std::to_string(r) + " of the block holds " + std::to_string(block[r].size()) +
                    " samples, but row 0 holds " + std::to_string(cols);
            return false;
        }
    if (x < 0 || y < 0 || x + cols > resolution_ || y + rows > resolution_) {
        error = "a " + std::to_string(cols) + " x " + std::to_string(rows) + " block at (" + std::to_string(x) + ", " +
                std::to_string(y) + ") does not fit the " + std::to_string(resolution_) + " x " +
                std::to_string(resolution_) + " height map";
        return false;
    }
    // Values are copied as given; the next prepare clamps them to 0 to 1.
    for (int32_t r = 0; r < rows; ++r)
        std::copy(block[static_cast<size_t>(r)].begin(), block[static_cast<size_t>(r)].end(),
                  heights.begin() + (static_cast<ptrdiff_t>(y + r) * resolution_ + x));
    // Even an empty block counts as an edit: writing one back is how callers ask the
    // terrain's collision to catch up with edited trees.
    markChanged();
    return true;
}

void TerrainData::setTreeInstances(std::vector<TreeInstance> trees) {
    treeInstances = std::move(trees);
    markChanged();
}

// Null means the index names no prototype. The pointer goes into the treePrototypes vector, so it
// must not be kept across changes to that list.
const TreePrototype* TerrainData::prototypeOf(const TreeInstance& tree) const {
    if (tree.prototypeIndex < 0 || static_cast<size_t>(tree.prototypeIndex) >= treePrototypes.size()) return nullptr;
    return &treePrototypes[static_cast<size_t>(tree.prototypeIndex)];
}

// The fields are bound straight to their members with no setter to check them, which is why bad
// values are handled in prepare and generate.
REGISTER_CLASS_AS(TerrainData, Asset, "TerrainData") {
    AssetTypes::add<TerrainData>("TerrainData");
    field("heightmapResolution", &TerrainData::heightmapResolution);
    field("size", &TerrainData::size);
    field("heights", &TerrainData::heights);
    field("treePrototypes", &TerrainData::treePrototypes);
    field("treeInstances", &TerrainData::treeInstances);
    field("generator", &TerrainData::generator);
    field("baseHeight", &TerrainData::baseHeight);
    field("noiseAmplitude", &TerrainData::noiseAmplitude);
    field("noiseSize", &TerrainData::noiseSize);
    field("noiseOctaves", &TerrainData::noiseOctaves);
    field("noiseOffset", &TerrainData::noiseOffset);
    field("islandFalloff", &TerrainData::islandFalloff);
}

}  // namespace engine
