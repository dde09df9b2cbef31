/*
 * Both entry points run the same steps on one Plan: checkInput, configure, layOut,
 * classifyTriangles, bucketTriangles, in that order, since later steps read what earlier ones
 * stored. From there the Plan is read as const while buildTiles lets threads pull tile indices
 * from a shared counter, and buildTile takes one tile through the Recast stages to a packed Detour
 * block. addTiles then moves the blocks into a dtNavMesh on the calling thread. A rebuild does
 * this for the tiles under the changed boxes and copies the rest from the old mesh. Failures
 * travel as text in `error`, and a non-empty string there means no mesh is returned.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace engine {
namespace {
constexpr unsigned short kWalkableFlag = 1;
// Counts the calling thread, which builds tiles alongside the ones it starts.
constexpr int kMaxWorkers = 4;
// Tile and polygon bits share these 22: a full grid of 4096 tiles takes 12 and leaves 10, or 1024
// polygons a tile. Detour refuses a mesh with 32-bit references whose salt gets fewer than 10
// bits, so a larger value here makes init fail.
constexpr int kRefBits = 22;  // polygon ids leave 10 bits of a 32-bit reference to Detour
static_assert(NavMeshBuilder::kMaxTiles == 1 << (kRefBits - 10), "a tile needs at least 10 bits of polygon ids");

// Collects Recast's error lines so that a failed stage can say why. buildTile makes its own on the
// stack, so worker threads do not share the string.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<size_t>(len));
    }
};

// One of three outcomes: a packed tile in `data`, an `error`, or neither, which means the tile has
// no floor and is no failure. `data` comes from Detour's allocator and has no destructor behind
// it: whoever holds the result must hand it to a mesh or call dtFree.
struct TileResult {
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
};

// Everything the workers need, filled in before they start and not changed afterwards, which is
// why they read it without a lock. `geometry` is borrowed and must outlive the Plan.
struct Plan {
    const NavGeometry* geometry = nullptr;
    NavBuildSettings settings;
    rcConfig config{};
    std::vector<unsigned char> areas;      // per triangle
    std::vector<std::vector<int>> tiles;   // triangles touching each tile, row by row
    int tilesX = 0, tilesZ = 0;
    float tileWorld = 0;
    float origin[3] = {};
    float minY = 0, maxY = 0;
};

// Frees a Recast object with its own free function when the scope ends, so buildTile can return
// from any stage without a leak. Copying is deleted because two owners would free the same pointer
// twice.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* ptr) : p(ptr) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
};

// Slope is judged from the normal's direction alone, so either winding counts as ground.
void classifyTriangles(Plan& plan) {
    const auto& v = plan.geometry->vertices();
    const auto& idx = plan.geometry->indices();
    const auto& surfaces = plan.geometry->surfaces();
    // The up part of a unit normal equals the cosine of the slope, so one cosine serves for every
    // triangle: with maxSlope 45 a triangle needs at least 0.707.
    const float minUp = std::cos(plan.settings.maxSlope * kDeg2Rad);
    plan.areas.assign(surfaces.size(), RC_NULL_AREA);
    for (size_t t = 0; t < surfaces.size(); ++t) {
        if (surfaces[t] != NavSurface::Ground) continue;
        auto at = [&](int k) {
            size_t i = static_cast<size_t>(idx[t * 3 + static_cast<size_t>(k)]) * 3;
            return Vector3{v[i], v[i + 1], v[i + 2]};
        };
        Vector3 n = Vector3::cross(at(1) - at(0), at(2) - at(0));
        float len = n.magnitude();
        // A triangle with no area has a zero normal; testing the length first avoids dividing by
        // it and leaves the triangle unwalkable.
        if (len > 0 && std::abs(n.y) / len >= minUp) plan.areas[t] = RC_WALKABLE_AREA;
    }
}

void bucketTriangles(Plan& plan) {
    const auto& v = plan.geometry->vertices();
    const auto& idx = plan.geometry->indices();
    const float border = static_cast<float>(plan.config.borderSize) * plan.settings.cellSize;
    plan.tiles.assign(static_cast<size_t>(plan.tilesX) * static_cast<size_t>(plan.tilesZ), {});
    auto tileOf = [&](float world, float origin, int count) {
        // The clamp keeps the far edge inside the grid: with two 16 unit tiles, 32 gives 2 and
        // becomes 1. It also pulls in the border that sticks out past the outer tiles.
        return std::clamp(static_cast<int>(std::floor((world - origin) / plan.tileWorld)), 0, count - 1);
    };
    // Counts by `areas`, so classifyTriangles must have run. Unwalkable triangles are listed as
    // well: they still become solid voxels that block the way or the headroom.
    for (size_t t = 0; t < plan.areas.size(); ++t) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (size_t k = 0; k < 3; ++k) {
            size_t i = static_cast<size_t>(idx[t * 3 + k]) * 3;
            lo[0] = std::min(lo[0], v[i]);
            hi[0] = std::max(hi[0], v[i]);
            lo[1] = std::min(lo[1], v[i + 2]);
            hi[1] = std::max(hi[1], v[i + 2]);
        }
        int x0 = tileOf(lo[0] - border, plan.origin[0], plan.tilesX), x1 = tileOf(hi[0] + border, plan.origin[0], plan.tilesX);
        int z0 = tileOf(lo[1] - border, plan.origin[2], plan.tilesZ), z1 = tileOf(hi[1] + border, plan.origin[2], plan.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                plan.tiles[static_cast<size_t>(z) * static_cast<size_t>(plan.tilesX) + static_cast<size_t>(x)].push_back(
                    static_cast<int>(t));
    }
}

// Before erosion, so agents keep their radius from the volumes as from any wall.
void markVolumes(const Plan& plan, const rcConfig& cfg, rcContext& ctx, rcCompactHeightfield& chf) {
    for (const NavVolume& v : plan.geometry->volumes()) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (size_t i = 0; i < v.footprint.size(); i += 3) {
            lo[0] = std::min(lo[0], v.footprint[i]);
            hi[0] = std::max(hi[0], v.footprint[i]);
            lo[1] = std::min(lo[1], v.footprint[i + 2]);
            hi[1] = std::max(hi[1], v.footprint[i + 2]);
        }
        // cfg bounds include the tile's border, so a volume just outside the tile proper is still
        // marked and erosion sees it from both sides of the edge.
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
        // A ground volume keeps its top face as floor; an obstacle's top is no floor either.
        float top = v.surface == NavSurface::Ground ? v.top - 2 * cfg.ch : v.top + cfg.ch;
        // A ground volume thinner than about one cell has no inside left to mark: bottom 0, top
        // 0.1 and ch 0.2 give an upper limit of -0.3, below the lower one of -0.2.
        if (top < v.bottom - cfg.ch) continue;
        // Spans whose floor lies between the two heights lose their walkable area. With bottom 0,
        // top 2 and ch 0.2 an obstacle clears -0.2 to 2.2, its top included, while a ground volume
        // clears -0.2 to 1.6 and keeps the floor at 2.
        rcMarkConvexPolyArea(&ctx, v.footprint.data(), static_cast<int>(v.footprint.size() / 3), v.bottom - cfg.ch,
                             top, RC_NULL_AREA, chf);
    }
}

// Runs one tile through Recast: voxels, filters, compact field, regions, contours, polygons,
// height detail, then the Detour block. It touches nothing shared but the const Plan, so several
// threads may call it at once for different tiles.
TileResult buildTile(const Plan& plan, int tx, int tz) {
    TileResult result;
    const std::vector<int>& triangles =
        plan.tiles[static_cast<size_t>(tz) * static_cast<size_t>(plan.tilesX) + static_cast<size_t>(tx)];
    if (triangles.empty()) return result;

    // A private copy, because the bounds differ from tile to tile. They must span exactly
    // cfg.width cells: with 0.25 cells, tileSize 64 and a border of 5 cells, tile 1 runs from
    // 14.75 to 33.25, which is 18.5 units or 74 cells.
    rcConfig cfg = plan.config;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = plan.origin[0] + static_cast<float>(tx) * plan.tileWorld - border;
    cfg.bmin[1] = plan.minY;
    cfg.bmin[2] = plan.origin[2] + static_cast<float>(tz) * plan.tileWorld - border;
    cfg.bmax[0] = plan.origin[0] + static_cast<float>(tx + 1) * plan.tileWorld + border;
    cfg.bmax[1] = plan.maxY;
    cfg.bmax[2] = plan.origin[2] + static_cast<float>(tz + 1) * plan.tileWorld + border;

    // The picked triangles keep their indices into the whole vertex array, so that array is passed
    // on unchanged and just the index list is cut down. `areas` runs in step with it, one entry
    // per triangle.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    const auto& idx = plan.geometry->indices();
    for (int t : triangles) {
        size_t base = static_cast<size_t>(t) * 3;
        tris.insert(tris.end(), {idx[base], idx[base + 1], idx[base + 2]});
        areas.push_back(plan.areas[static_cast<size_t>(t)]);
    }

    BuildContext ctx;
    auto fail = [&](const char* stage) {
        result.error = std::string(stage) + " failed" + (ctx.errors.empty() ? "" : ": " + ctx.errors);
        return result;
    };
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("voxel grid");
    if (!rcRasterizeTriangles(&ctx, plan.geometry->vertices().data(), plan.geometry->vertexCount(), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return fail("rasterising");
    // The filters run on the solid heightfield because the compact one built next keeps their
    // verdict. Low obstacles come first: they may turn a step's top walkable, and the ledge and
    // headroom filters must then get the chance to reject it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting");
    markVolumes(plan, cfg, ctx, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding");
    // Watershed partitioning grows regions from the distance field, so this has to come before
    // rcBuildRegions, and after erosion, since it measures from the edges erosion left.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return fail("contours");
    // No contours, or further down no polygons, means that nothing here can be walked on, as over
    // water or a cliff. The result stays empty without an error, so the other tiles still make a
    // mesh.
    if (contours->nconts == 0) return result;
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return fail("polygons");
    if (polys->npolys == 0) return result;
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("height detail");

    // Detour's default query filter passes a polygon when it shares at least one flag with the
    // filter, so a polygon left at 0 would be in the mesh but not usable by a path.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // These are the polygon mesh's bounds, from which Recast has already taken the border off, and
    // not cfg's. The vertices are stored relative to them, so cfg.bmin would shift the tile by the
    // border.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    // Detour wants these three in world units, whereas cfg holds them in cells.
    params.walkableHeight = plan.settings.agentHeight;
    params.walkableRadius = plan.settings.agentRadius;
    params.walkableClimb = plan.settings.stepHeight;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // The packed block is a copy of all it needs, so the Recast meshes can be freed on return.
    if (!dtCreateNavMeshData(&params, &result.data, &result.size)) {
        result.error = "packing the tile failed (too many polygons or vertices in one tile)";
        result.data = nullptr;
    }
    return result;
}

bool checkInput(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error) {
    if (std::string bad = settings.validate(); !bad.empty()) {
        error = bad;
        return false;
    }
    if (geometry.empty()) {
        error = "there is no geometry to build from";
        return false;
    }
    // Each coordinate is tested, not just the bounds: std::min(lo, NaN) returns lo, so a bad
    // corner could drop out of a bounding box unnoticed and still reach the voxeliser.
    for (float c : geometry.vertices())
        if (!std::isfinite(c)) {
            error = "the geometry has a vertex that is not a finite number";
            return false;
        }
    for (const NavVolume& v : geometry.volumes())
        if (!std::isfinite(v.bottom) || !std::isfinite(v.top) ||
            !std::all_of(v.footprint.begin(), v.footprint.end(), [](float c) { return std::isfinite(c); })) {
            error = "the geometry has a volume whose corners are not finite numbers";
            return false;
        }
    return true;
}

// In double, so a span no int holds is still counted right.
double tileCount(float lo, float hi, float tileWorld) {
    // Rounds up so that a partly filled last tile counts: 100 units over 16 unit tiles is 6.25, so
    // 7. Flat or zero extent still gives one tile.
    return std::max(1.0, std::ceil((static_cast<double>(hi) - lo) / tileWorld));
}

// The cast holds because layOut has had checkExtent limit the tile count first.
int tilesAlong(float lo, float hi, float tileWorld) { return static_cast<int>(tileCount(lo, hi, tileWorld)); }

void configure(Plan& plan, const NavGeometry& geometry, const NavBuildSettings& settings) {
    plan.geometry = &geometry;
    plan.settings = settings;
    rcConfig& cfg = plan.config;
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlope;
    // Sizes in cells are rounded against the agent: height and radius up, step down. Height 1.9
    // with 0.25 cells is 7.6 and becomes 8, step 0.6 is 2.4 and becomes 2, so the mesh does not
    // offer gaps too low or steps too high.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = settings.tileSize;
    // Erosion eats walkableRadius cells in from the edge of the voxel grid, so the border must be
    // wider than that or it would cut into the tile itself. Radius 0.4 with 0.25 cells gives 2, a
    // border of 5, and with tileSize 64 a grid of 74 cells a side.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    plan.tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
}

// Where the tiles lie: from the corner of the geometry's bounds, which trees do not move (their
// trunks are volumes, not triangles), so felling one leaves every tile where it was.
bool layOut(Plan& plan, std::string& error) {
    const rcConfig& cfg = plan.config;
    const Vector3 lo = plan.geometry->boundsMin(), hi = plan.geometry->boundsMax();
    if (std::string bad = NavMeshBuilder::checkExtent(lo, hi, plan.settings); !bad.empty()) {
        error = "the geometry " + bad;
        return false;
    }
    plan.origin[0] = lo.x;
    plan.origin[1] = lo.y;
    plan.origin[2] = lo.z;
    // One cell of room below the lowest point and an agent's height above the highest. checkExtent
    // adds the same two amounts when it tests the height, so change them together.
    plan.minY = lo.y - cfg.ch;
    plan.maxY = hi.y + plan.settings.agentHeight;
    plan.tilesX = tilesAlong(lo.x, hi.x, plan.tileWorld);
    plan.tilesZ = tilesAlong(lo.z, hi.z, plan.tileWorld);
    return true;
}

// Builds the listed tiles (indices row by row) on a few worker threads.
std::vector<TileResult> buildTiles(const Plan& plan, const std::vector<int>& tiles) {
    // One slot per listed tile, sized before the threads start. Each index is handed out once, so
    // no two threads write the same slot, and results stay in the order of `tiles` whoever
    // finishes first.
    std::vector<TileResult> results(tiles.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < tiles.size(); i = next++)
            results[i] = buildTile(plan, tiles[i] % plan.tilesX, tiles[i] / plan.tilesX);
    };
    const int count = static_cast<int>(tiles.size());
    // hardware_concurrency may return 0, which the lower limit turns into 1. The upper limit saves
    // idle threads: 16 cores and 2 tiles give 2 workers, and an empty list gives 1, which finds
    // nothing to do.
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(1, std::min(kMaxWorkers, count)));
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    return results;
}

// Adds built tiles to a mesh; on the first failure frees the rest and says which tile.
bool addTiles(dtNavMesh& mesh, const Plan& plan, const std::vector<int>& tiles, std::vector<TileResult>& results,
              bool& any, std::string& error) {
    for (size_t i = 0; i < results.size(); ++i) {
        TileResult& r = results[i];
        // Turns the index back into grid coordinates: with 4 tiles across, index 9 is tile 1,2.
        if (error.empty() && !r.error.empty())
            error = "tile " + std::to_string(tiles[i] % plan.tilesX) + "," + std::to_string(tiles[i] / plan.tilesX) + ": " + r.error;
        if (!r.data) continue;
        // DT_TILE_FREE_DATA makes the mesh own the block once addTile succeeds; after a failure it
        // is still ours to free. An error already set on entry has every block freed here, which
        // rebuildTiles relies on.
        if (!error.empty() || dtStatusFailed(mesh.addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(r.data);
            if (error.empty()) error = "a tile could not be added to the navigation mesh";
            continue;
        }
        any = true;
    }
    return error.empty();
}


// Distances as a reader compares them: whole digits up to a trillion, not 1e+06.
std::string amount(float v) {
    // Written as a negation so that NaN, for which every comparison is false, goes to formatNumber
    // along with infinities and huge values.
    if (!(std::fabs(v) < 1e15f)) return formatNumber(v);
    std::array<char, 64> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
    return std::string(buf.data(), r.ptr);
}
std::string amount(double v) { return amount(static_cast<float>(v)); }

// Bits needed to number v things: 1 gives 0, 5 gives 3, 4096 gives 12. Stopping at 31 keeps the
// shift within the width of an unsigned.
int ceilLog2(unsigned v) {
    int bits = 0;
    while (bits < 31 && (1u << bits) < v) ++bits;
    return bits;
}
}  // namespace

// The text begins with a verb so that the caller can put a subject before it, as layOut does with
// "the geometry ".
std::string NavMeshBuilder::checkExtent(Vector3 lo, Vector3 hi, const NavBuildSettings& settings) {
    auto corner = [](Vector3 v) { return "(" + amount(v.x) + ", " + amount(v.y) + ", " + amount(v.z) + ")"; };
    for (Vector3 v : {lo, hi}) {
        // Has to precede the range test: NaN is not greater than kMaxCoordinate and would pass it.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "reaches " + corner(v) + ", which is not a finite position";
        if (std::fabs(v.x) > kMaxCoordinate || std::fabs(v.y) > kMaxCoordinate || std::fabs(v.z) > kMaxCoordinate)
            return "reaches " + corner(v) + ", beyond the " + amount(kMaxCoordinate) +
                   " units from the origin a navigation mesh covers";
    }
    const double tall = (static_cast<double>(hi.y) - lo.y + settings.agentHeight) / settings.cellHeight + 1;
    if (tall > RC_SPAN_MAX_HEIGHT)
        return "is " + formatNumber(hi.y - lo.y) + " units tall, more than cellHeight " +
               formatNumber(settings.cellHeight) + " can cover; raise cellHeight";
    const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    const double across = tileCount(lo.x, hi.x, tileWorld), deep = tileCount(lo.z, hi.z, tileWorld);
    // Multiplied as doubles, so a huge span cannot overflow. With 16 unit tiles, 1000 x 1000 units
    // is 63 x 63 = 3969 tiles and fits; 2000 x 2000 is 125 x 125 = 15625 and does not.
    if (across * deep > kMaxTiles)
        return "spans " + amount(hi.x - lo.x) + " x " + amount(hi.z - lo.z) + " units, " + amount(across) + " x " +
               amount(deep) + " tiles of " + amount(tileWorld) +
               " units, more than the " + std::to_string(kMaxTiles) +
               " a navigation mesh holds; raise tileSize or cellSize";
    return {};
}

std::shared_ptr<NavMesh> NavMeshBuilder::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                               std::string& error) {
    error.clear();
    if (!checkInput(geometry, settings, error)) return nullptr;
    Plan plan;
    configure(plan, geometry, settings);
    if (!layOut(plan, error)) return nullptr;
    const int tileCount = plan.tilesX * plan.tilesZ;
    const int tileBits = ceilLog2(static_cast<unsigned>(tileCount));
    classifyTriangles(plan);
    bucketTriangles(plan);
    std::vector<int> tiles(static_cast<size_t>(tileCount));
    for (int i = 0; i < tileCount; ++i) tiles[static_cast<size_t>(i)] = i;
    std::vector<TileResult> results = buildTiles(plan, tiles);

    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    rcVcopy(params.orig, plan.origin);
    params.tileWidth = params.tileHeight = plan.tileWorld;
    params.maxTiles = tileCount;
    // The polygon ids get the bits the tile index leaves over: 5 tiles need 3 bits, so 19 remain
    // and a tile may hold 524288 polygons.
    params.maxPolys = 1 << (kRefBits - tileBits);
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        // The blocks are not in a mesh yet, so they must be freed one by one. Both free functions
        // accept null, which covers a failed allocation and empty tiles.
        dtFreeNavMesh(mesh);
        for (auto& r : results) dtFree(r.data);
        error = "the navigation mesh could not be set up";
        return nullptr;
    }
    bool any = false;
    addTiles(*mesh, plan, tiles, results, any, error);
    if (error.empty() && !any) error = "no walkable ground: nothing is flat and wide enough for the agent";
    if (!error.empty()) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return std::make_shared<NavMesh>(mesh, settings);
}

std::shared_ptr<NavMesh> NavMeshBuilder::rebuildTiles(const NavMesh& base, const NavGeometry& geometry,
                                                      const std::vector<Aabb>& changed, std::string& error) {
    error.clear();
    if (!checkInput(geometry, base.settings(), error)) return nullptr;
    Plan plan;
    configure(plan, geometry, base.settings());
    if (!layOut(plan, error)) return nullptr;
    const dtNavMesh& old = base.detour();
    const dtNavMeshParams* was = old.getParams();
    // Exact comparison is meant: the same bounds and settings go through the same arithmetic and
    // give the same floats. Any difference shifts the grid, and old tiles would no longer line up
    // with new ones.
    if (was->orig[0] != plan.origin[0] || was->orig[1] != plan.origin[1] || was->orig[2] != plan.origin[2] ||
        was->tileWidth != plan.tileWorld || was->maxTiles != plan.tilesX * plan.tilesZ)
        return build(geometry, base.settings(), error);  // the ground itself changed: every tile anew
    classifyTriangles(plan);
    bucketTriangles(plan);

    // A change reaches every tile whose border takes it in.
    const float border = static_cast<float>(plan.config.borderSize) * plan.config.cs;
    // One mark per tile, so overlapping boxes build a tile once. An empty `changed` marks none,
    // and the result is a plain copy of the base mesh.
    std::vector<char> touched(static_cast<size_t>(plan.tilesX) * static_cast<size_t>(plan.tilesZ), 0);
    auto tileOf = [&](float world, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((world - origin) / plan.tileWorld)), 0, count - 1);
    };
    for (const Aabb& box : changed) {
        int x0 = tileOf(box.min.x - border, plan.origin[0], plan.tilesX), x1 = tileOf(box.max.x + border, plan.origin[0], plan.tilesX);
        int z0 = tileOf(box.min.z - border, plan.origin[2], plan.tilesZ), z1 = tileOf(box.max.z + border, plan.origin[2], plan.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) touched[static_cast<size_t>(z) * static_cast<size_t>(plan.tilesX) + static_cast<size_t>(x)] = 1;
    }
    std::vector<int> tiles;
    for (size_t i = 0; i < touched.size(); ++i)
        if (touched[i]) tiles.push_back(static_cast<int>(i));
    std::vector<TileResult> results = buildTiles(plan, tiles);

    dtNavMesh* mesh = dtAllocNavMesh();
    // Taking the old parameters keeps the same split of reference bits and enough slots for the
    // whole grid.
    if (!mesh || dtStatusFailed(mesh->init(old.getParams()))) {
        dtFreeNavMesh(mesh);
        for (auto& r : results) dtFree(r.data);
        error = "the navigation mesh could not be set up";
        return nullptr;
    }
    // The untouched tiles as they are: a tile's data holds everything Detour needs to add it.
    for (int i = 0; i < old.getMaxTiles(); ++i) {
        const dtMeshTile* tile = old.getTile(i);
        if (!tile || !tile->header) continue;
        // Detour's header calls the second grid axis y; here it is the z index that buildTile
        // stored in params.tileY. Touched tiles are left out because their place must be free for
        // the new ones.
        if (touched[static_cast<size_t>(tile->header->y) * static_cast<size_t>(plan.tilesX) + static_cast<size_t>(tile->header->x)])
            continue;
        auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
        std::memcpy(data, tile->data, static_cast<size_t>(tile->dataSize));
        // addTile links a tile to the neighbours already present, in both directions, so copied
        // and rebuilt tiles join up although the rebuilt ones come later.
        if (dtStatusFailed(mesh->addTile(data, tile->dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            error = "a tile could not be copied into the rebuilt navigation mesh";
        }
    }
    bool any = false;
    // Called even when a copy failed above: with `error` set it frees all the new blocks. `any` is
    // not looked at here, since felling or adding something may rightly leave the touched tiles
    // empty.
    addTiles(*mesh, plan, tiles, results, any, error);
    if (!error.empty()) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return std::make_shared<NavMesh>(mesh, base.settings());
}

}  // namespace engine
