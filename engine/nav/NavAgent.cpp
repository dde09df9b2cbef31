/*
 * Walks an object over the navigation mesh with a Detour path corridor. attach() and place() put
 * the agent on the mesh, setDestination() leads to plan(), which fills the corridor, and each step
 * needs prepare() before advance(): the first works out the wanted velocity and the distance left,
 * the second moves corridor and transform. Once placed, the corridor holds the position and the
 * transform follows. A transform that differs from lastPosition_ was moved from outside and makes
 * prepare() place the agent again. pending_ keeps a request made before the mesh is ready until
 * attach() can serve it.
 */
#include "engine/nav/NavAgent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Steering needs only the first corner and a rough length, so a short buffer will do; the
// measuring functions use the longer one to follow more of the bends.
constexpr int kSteerCorners = 8;
constexpr int kMeasureCorners = 256;
constexpr float kArrived = 1e-4f;

Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }
Vector3 toVector(const float* p) { return {p[0], p[1], p[2]}; }
}  // namespace

// A corridor must be initialised with its capacity before its first reset().
NavAgent::NavAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(NavMesh::kMaxPathPolygons);
}

NavAgent::~NavAgent() {
    // Navigation may already be gone when the agent is destroyed.
    if (Navigation* nav = Navigation::current()) nav->remove(this);
}

void NavAgent::onEnable() {
    // Without a request, the destination reads as the place where the agent stands.
    destination_ = transform()->position();
    Navigation* nav = Navigation::current();
    if (!nav) return;
    nav->add(this);
    if (nav->ready()) attach(nav->mesh());
}

void NavAgent::onDisable() {
    if (Navigation* nav = Navigation::current()) nav->remove(this);
    // Runs while onMesh_ is still set, because clearPath() resets the corridor only then.
    clearPath();
    pending_ = false;
    onMesh_ = false;
    mesh_.reset();
}

// The margin of 2 lets an agent slightly off the mesh still find it: radius 0.5 and height 2 give
// (2.5, 4, 2.5).
Vector3 NavAgent::searchBox() const { return {radius + 2, height + 2, radius + 2}; }

// One flag covers all texts, so after the first warning the others stay silent too, until place()
// succeeds and clears it.
void NavAgent::warnOnce(const std::string& text) {
    if (warned_) return;
    warned_ = true;
    Log::warning(displayName() + ": " + text);
}

void NavAgent::attach(const std::shared_ptr<NavMesh>& mesh) {
    // Nothing to do when the agent is already placed on this mesh, or when there was and is no
    // mesh. The same mesh with an agent not yet placed goes on, which gives placing another try.
    if (mesh == mesh_ && (onMesh_ || !mesh)) return;
    mesh_ = mesh;
    onMesh_ = false;
    // The old path's polygon references belong to the previous mesh and mean nothing on a new one.
    hasPath_ = false;
    velocity_ = {};
    if (!mesh_) return;
    if (!place(transform()->position())) {
        warnOnce("not close enough to the navigation mesh to be placed on it");
        pending_ = false;
        return;
    }
    if (pending_) plan();
}

// Snaps the agent to the nearest point of the mesh and shrinks the corridor to that one polygon.
// hasPath_ is left as it was, so a caller that wants to keep walking must call plan() afterwards.
// On failure the transform stays where it is.
bool NavAgent::place(Vector3 position) {
    Vector3 onMesh;
    // 0 is Detour's null polygon reference, so it serves as "not found" and also covers a missing
    // mesh.
    uint32_t poly = mesh_ ? mesh_->nearestPolygon(position, searchBox(), onMesh) : 0;
    onMesh_ = poly != 0;
    if (!onMesh_) {
        // Tried again only once the object moves.
        lastPosition_ = transform()->position();
        return false;
    }
    corridor_->reset(poly, &onMesh.x);
    moveTransform(onMesh);
    warned_ = false;
    return true;
}

void NavAgent::moveTransform(Vector3 position) {
    transform()->setPosition(position);
    // Read back rather than copied from the argument: a parent's transform can round the value,
    // and prepare() would take the difference for a move from outside.
    lastPosition_ = transform()->position();
}

// Leaves pending_ and destination_ alone; callers that drop the request as well reset those
// themselves.
void NavAgent::clearPath() {
    hasPath_ = false;
    status_ = NavPathStatus::Invalid;
    velocity_ = {};
    // Cuts the corridor to the polygon under the agent, which keeps its place on the mesh.
    if (onMesh_) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
}

// True means the request was accepted: either a path was found, possibly a partial one, or the
// request waits for the mesh. pathPending tells which.
bool NavAgent::setDestination(Vector3 target) {
    if (!isActiveAndEnabled()) {
        warnOnce("setDestination needs an active and enabled navigation agent");
        return false;
    }
    requested_ = target;
    destination_ = target;
    if (!mesh_) {
        Navigation* nav = Navigation::current();
        if (nav && !nav->ready()) {
            // The scene's mesh is still being made; the request is served once it is.
            pending_ = true;
            hasPath_ = false;
            return true;
        }
        warnOnce("setDestination needs a navigation mesh, and this scene has none");
        return false;
    }
    // The agent may have been moved near the mesh since placing last failed, so it is tried again
    // here.
    if (!onMesh_ && !place(transform()->position())) {
        warnOnce("setDestination needs the agent on the navigation mesh");
        return false;
    }
    return plan();
}

// Needs mesh_ and a placed agent, since the search starts from the corridor's first polygon.
// requested_ stays as it was given, so a later replan aims at the original point and not at the
// end found by an earlier search.
bool NavAgent::plan() {
    pending_ = false;
    Vector3 end;
    uint32_t endPoly = mesh_->nearestPolygon(requested_, searchBox(), end, true);
    std::vector<uint32_t> polys;
    bool partial = false;
    Vector3 start = toVector(corridor_->getPos());
    // If no polygon lies near the target or no route is found, the previous path is dropped too
    // and the agent stops.
    if (!endPoly || !mesh_->findPolygonPath(corridor_->getFirstPoly(), start, endPoly, end, polys, partial)) {
        clearPath();
        return false;
    }
    corridor_->setCorridor(&end.x, polys.data(), static_cast<int>(polys.size()));
    // From here on the destination reads as the end found on the mesh, which can differ from the
    // point asked for.
    destination_ = end;
    hasPath_ = true;
    status_ = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

// Sums the legs from corner to corner in 3D: corners 3 and then 4 units apart give 7. A pending
// request reads as infinity, so a test such as "less than 1" does not take it for arrival; with no
// path the result is 0.
float NavAgent::remainingDistance() const {
    if (pending_) return std::numeric_limits<float>::infinity();
    if (!hasPath_ || !mesh_) return 0;
    std::array<float, kMeasureCorners * 3> corners;
    std::array<unsigned char, kMeasureCorners> flags;
    std::array<dtPolyRef, kMeasureCorners> polys;
    int n = corridor_->findCorners(corners.data(), flags.data(), polys.data(), kMeasureCorners, &mesh_->query(),
                                   &mesh_->filter());
    Vector3 at = toVector(corridor_->getPos());
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        Vector3 c = toVector(&corners[static_cast<size_t>(i) * 3]);
        sum += Vector3::distance(at, c);
        at = c;
    }
    // A path longer than the corner buffer: the rest is at least the straight line.
    if (n > 0 && !(flags[static_cast<size_t>(n) - 1] & DT_STRAIGHTPATH_END))
        sum += Vector3::distance(at, toVector(corridor_->getTarget()));
    return sum;
}

void NavAgent::currentPath(NavPath& path) const {
    path = {};
    if (!hasPath_ || !mesh_) return;
    std::array<float, kMeasureCorners * 3> corners;
    std::array<unsigned char, kMeasureCorners> flags;
    std::array<dtPolyRef, kMeasureCorners> polys;
    int n = corridor_->findCorners(corners.data(), flags.data(), polys.data(), kMeasureCorners, &mesh_->query(),
                                   &mesh_->filter());
    // The agent's own position comes first, so a straight path has two points. Without a path the
    // list stays empty and the status keeps its default.
    path.corners.push_back(toVector(corridor_->getPos()));
    for (int i = 0; i < n; ++i) path.corners.push_back(toVector(&corners[static_cast<size_t>(i) * 3]));
    path.status = status_;
}

bool NavAgent::warp(Vector3 position) {
    if (!isActiveAndEnabled() || !mesh_) return false;
    Vector3 onMesh;
    // Checked before anything is changed, so a warp to a place off the mesh returns false and
    // leaves the current path intact.
    if (!mesh_->nearestPolygon(position, searchBox(), onMesh)) return false;
    clearPath();
    pending_ = false;
    return place(position);
}

void NavAgent::resetPath() {
    clearPath();
    pending_ = false;
    destination_ = transform()->position();
}

// Works out this step's velocity without moving along the path. moving_ is cleared first and set
// only at the end, so each early return makes advance() do nothing.
void NavAgent::prepare(float dt) {
    moving_ = false;
    preferred_ = desired_ = {};
    if (!mesh_) return;
    Vector3 now = transform()->position();
    // An exact comparison is enough, because the agent's own moves store the position they read
    // back.
    if (now != lastPosition_) {
        // Moved by hand (or by a parent): carry on from where the object is now.
        bool had = hasPath_;
        if (!place(now)) {
            clearPath();
            return;
        }
        // place() has cut the corridor to one polygon, so the route must be searched again from
        // the new spot.
        if (had) plan();
    }
    if (!onMesh_ || !hasPath_) {
        velocity_ = {};
        return;
    }

    std::array<float, kSteerCorners * 3> corners;
    std::array<unsigned char, kSteerCorners> flags;
    std::array<dtPolyRef, kSteerCorners> polys;
    dtNavMeshQuery& query = mesh_->query();
    int n = corridor_->findCorners(corners.data(), flags.data(), polys.data(), kSteerCorners, &query, &mesh_->filter());
    const Vector3 pos = toVector(corridor_->getPos());
    float toEnd = 0;
    Vector3 at = pos;
    for (int i = 0; i < n; ++i) {
        Vector3 c = toVector(&corners[static_cast<size_t>(i) * 3]);
        // Measured on the ground plane, as the steering is, so a slope adds nothing here, unlike
        // in remainingDistance().
        toEnd += Vector3::distance(flat(at), flat(c));
        at = c;
    }
    if (n > 0 && !(flags[static_cast<size_t>(n) - 1] & DT_STRAIGHTPATH_END))
        toEnd += Vector3::distance(flat(at), flat(toVector(corridor_->getTarget())));
    toStop_ = toEnd - stoppingDistance;
    // Arrival stops the agent but keeps the path, so hasPath stays true until the path is cleared
    // or replaced.
    if (n == 0 || toStop_ <= kArrived) {
        velocity_ = {};
        return;
    }

    // A stopped agent aims for speed 0 and slows down at its acceleration instead of halting at
    // once; its path is kept.
    float wanted = stopped_ ? 0.0f : std::max(speed, 0.0f);
    // Kept at 0 or above so the square root below stays real. With autoBraking, an acceleration of
    // 8 and 1 unit to go, the speed is capped at sqrt(2 * 8 * 1) = 4.
    const float accel = std::max(acceleration, 0.0f);
    // The fastest speed from which the agent can still stop at the end.
    if (autoBraking) wanted = std::min(wanted, std::sqrt(2 * accel * toStop_));
    Vector3 heading = flat(toVector(corners.data()) - pos).normalized();
    preferred_ = heading * wanted;
    // Starts from the velocity reached in the last step and changes it by at most accel * dt: 8 at
    // a step of 0.02 s allows 0.16.
    desired_ = Vector3::moveTowards(flat(velocity_), preferred_, accel * dt);
    moving_ = true;
}

void NavAgent::advance(float dt) {
    if (!moving_) return;
    const Vector3 pos = toVector(corridor_->getPos());
    Vector3 move = desired_ * dt;
    float length = move.magnitude();
    // Keeps a long step from passing the stopping point: with 0.1 left, a move of 0.25 is scaled
    // by 0.4 to 0.1.
    if (length > toStop_) move = move * (toStop_ / length);
    // Also catches a dt of 0, which would otherwise divide by zero when the velocity is computed.
    if (length < 1e-7f) {
        velocity_ = {};
        return;
    }
    Vector3 target = pos + move;
    dtNavMeshQuery& query = mesh_->query();
    // Detour keeps the move on the mesh, so at an edge the agent may end short of the target; the
    // velocity is therefore taken from the distance really covered.
    corridor_->movePosition(&target.x, &query, &mesh_->filter());
    Vector3 moved = toVector(corridor_->getPos());
    float h = moved.y;
    // If the height query fails, the corridor's own y is used.
    if (dtStatusSucceed(query.getPolyHeight(corridor_->getFirstPoly(), &moved.x, &h))) moved.y = h;
    velocity_ = (moved - pos) / dt;
    moveTransform(moved);

    Vector3 facing = flat(velocity_);
    // Below a speed of about 0.001 the direction is too weak to face, so the rotation stays.
    if (facing.sqrMagnitude() > 1e-6f) {
        Transform* t = transform();
        t->setRotation(Quaternion::rotateTowards(t->rotation(), Quaternion::lookRotation(facing),
                                                 std::max(angularSpeed, 0.0f) * dt));
    }
}

// Shifts the agent by an offset while staying on the mesh. Path and velocity_ are kept, and
// moveTransform() records the new position, so the next prepare() does not replan because of it.
void NavAgent::nudge(Vector3 offset) {
    if (!mesh_ || !onMesh_) return;
    dtNavMeshQuery& query = mesh_->query();
    Vector3 target = toVector(corridor_->getPos()) + offset;
    corridor_->movePosition(&target.x, &query, &mesh_->filter());
    Vector3 moved = toVector(corridor_->getPos());
    float h = moved.y;
    if (dtStatusSucceed(query.getPolyHeight(corridor_->getFirstPoly(), &moved.x, &h))) moved.y = h;
    moveTransform(moved);
}

namespace {
// Agent sizes a scene gives must make sense; the scene is refused otherwise.
void validateAgents(const Scene& scene, std::vector<std::string>& errors) {
    for (NavAgent* a : scene.findObjectsOfType<NavAgent>(true)) {
        auto check = [&](const char* field, float value, bool positive) {
            // NaN and infinity are refused for all fields; 0 is fine for speeds and distances but
            // not for radius or height.
            bool ok = std::isfinite(value) && (positive ? value > 0 : value >= 0);
            if (!ok)
                errors.push_back(a->gameObject()->path() + ": " + field + ": must be " +
                                 (positive ? "above 0" : "0 or more") + " (found " + formatNumber(value) + ")");
        };
        check("speed", a->speed, false);
        check("angularSpeed", a->angularSpeed, false);
        check("acceleration", a->acceleration, false);
        check("stoppingDistance", a->stoppingDistance, false);
        check("radius", a->radius, true);
        check("height", a->height, true);
    }
}
// The comma expression gives the call a value, so the validator is registered during static
// initialisation.
const bool g_validatorAdded = (ContentLibrary::addValidator(&validateAgents), true);
}  // namespace

REGISTER_CLASS_AS(NavAgent, Component, "NavAgent") {
    field("speed", &NavAgent::speed);
    field("angularSpeed", &NavAgent::angularSpeed);
    field("acceleration", &NavAgent::acceleration);
    field("stoppingDistance", &NavAgent::stoppingDistance);
    field("autoBraking", &NavAgent::autoBraking);
    field("radius", &NavAgent::radius);
    field("height", &NavAgent::height);
    // Writing the property starts a path search as the operation does, but its success is not
    // returned.
    property("destination", &NavAgent::destination, [](NavAgent& a, Vector3 v) { a.setDestination(v); });
    readOnly("remainingDistance", &NavAgent::remainingDistance);
    readOnly("velocity", &NavAgent::velocity);
    readOnly("pathPending", &NavAgent::pathPending);
    readOnly("hasPath", &NavAgent::hasPath);
    readOnly("pathStatus", &NavAgent::pathStatus);
    property("isStopped", &NavAgent::isStopped, &NavAgent::setStopped);
    readOnly("isOnNavMesh", &NavAgent::isOnNavMesh);
    readOnly("isActiveAndEnabled", &NavAgent::isActiveAndEnabled);
    op("setDestination", &NavAgent::setDestination);
    op("warp", &NavAgent::warp);
    op("resetPath", &NavAgent::resetPath);
}

}  // namespace engine
