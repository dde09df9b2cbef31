/*
 * Owns a scene's objects in objects_ and keeps two side lists of plain component pointers:
 * components_ for the per-frame hook passes and pendingStart_ for those waiting for start.
 * activate() makes the scene live, after which Runtime calls the run methods each frame.
 * Destroying only flags and queues; flushDestroyed later runs the last hooks and frees the memory.
 * Hooks called from here have their exceptions logged, so one failing component does not stop the
 * rest.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"

namespace engine {

void callHook(Component* c, void (Component::*hook)(), const char* hookName) {
    try {
        (c->*hook)();
    } catch (const std::exception& e) {
        Log::exception(e.what(), std::string("at ") + c->displayName() + "." + hookName);
    } catch (...) {
        Log::exception("unknown exception", std::string("at ") + c->displayName() + "." + hookName);
    }
}

namespace {
// The object and all its descendants, parents before children.
std::vector<GameObject*> subtreeOf(GameObject* root) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack{root};
    // The stack puts parents before children but takes the last child first: a root with children
    // A and B yields the root, B with its subtree, then A.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        for (Transform* t : o->transform()->children()) stack.push_back(t->gameObject());
    }
    return out;
}

// Moves the elements that match from one list to the end of another, keeping their order.
template <class T, class Pred>
void moveMatching(std::vector<T>& from, std::vector<T>& to, Pred matches) {
    // The test is inverted, so elements that stay gather at the front and the matches form the
    // tail that is moved over.
    auto keep = std::stable_partition(from.begin(), from.end(), [&](const T& e) { return !matches(e); });
    std::move(keep, from.end(), std::back_inserter(to));
    from.erase(keep, from.end());
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Objects are torn down without hooks here; unload() runs them first when it matters.
    components_.clear();
    // All objects are flagged before the first is freed, so teardown code that looks at another
    // object finds it marked destroyed. They are then freed from the back of the list.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->destroyed_ = true;
    while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::createObject(std::string n, Transform* parent, bool dormant) {
    auto obj = std::make_unique<GameObject>(std::move(n), this);
    GameObject* p = obj.get();
    p->dormant_ = dormant || (parent && parent->gameObject()->dormant_);
    objects_.push_back(std::move(obj));
    // The parent must belong to this scene, because flushDestroyed frees a subtree from its own
    // scene's list only.
    if (parent) {
        p->transform_->parent_ = parent;
        parent->children_.push_back(p->transform_);
    }
    return p;
}

void Scene::wake(GameObject* root) {
    // All flags are cleared before activation spreads, so a hook sees the whole subtree awake. In
    // a scene that is not live yet, activation is left to activate().
    for (GameObject* o : subtreeOf(root)) o->dormant_ = false;
    if (live_ && root->activeInHierarchy()) root->propagateActivation(true);
}

void Scene::activate() {
    live_ = true;
    for (auto& o : objects_) o->dormant_ = false;
    // roots() returns a fresh list, so hooks may create objects while it is walked.
    for (GameObject* r : roots())
        if (r->activeSelf_) r->propagateActivation(true);

}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform_->parent_) out.push_back(o.get());
    return out;
}

GameObject* Scene::find(std::string_view n) const {
    if (n.find('/') != std::string_view::npos) {
        GameObject* o = findByPath(n);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == n && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findAny(std::string_view n) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == n) return o.get();
    return nullptr;
}

GameObject* Scene::findByPath(std::string_view path) const {
    size_t slash = path.find('/');
    // "UI/Menu/Play" splits into the root name "UI" and the rest "Menu/Play", which the root's
    // Transform resolves. If that fails, the loop tries the next root of the same name. Without a
    // slash the whole path is the root name.
    std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->transform_->parent_ || o->name != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform_->find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<Component*> Scene::findComponents(const ClassInfo& cls, bool includeInactive) const {
    std::vector<Component*> out;
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        for (auto& c : o->components_) {
            const ClassInfo* ci = c->classInfo();
            if (ci && ci->isA(&cls) && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                out.push_back(c.get());
        }
    }
    return out;
}

void Scene::registerComponent(Component* c) {
    // Transforms are kept out of the list that the hook passes walk.
    if (dynamic_cast<Transform*>(c)) return;
    components_.push_back(c);
}

void Scene::queueStart(Component* c) {
    // start runs at most once per component, and one that is already waiting is not queued twice.
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void Scene::runStart() {
    if (pendingStart_.empty()) return;
    // The batch is moved out first, so a start hook may queue further components; those wait for
    // the next runStart.
    std::vector<Component*> batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || c->gameObject_->scene_ != this) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when next enabled
        // Set before the hook, so a start that throws is not tried again.
        c->started_ = true;
        c->updateCanRun();
        callHook(c, &Component::start, "start");
    }
}

template <class Hook>
void Scene::runHook(Hook hook) {
    // Components added during the pass are not started yet, so the size taken here suffices.
    // A hook that adds components may move the list, so it is read afresh at every step.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        // Components live apart in memory; fetching a few ahead hides the trip.
        if (i + 8 < n) __builtin_prefetch(components_[i + 8]);
        Component* c = components_[i];
        // Tested at each step, so a component destroyed by an earlier hook of the same pass is
        // skipped.
        if (!c->canRun_) continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            Log::exception(e.what(), "at " + c->displayName());
        } catch (...) {
            Log::exception("unknown exception", "at " + c->displayName());
        }
    }
}

void Scene::runFixedUpdate() { runHook(&Component::fixedUpdate); }
void Scene::runUpdate() { runHook(&Component::update); }
void Scene::runLateUpdate() { runHook(&Component::lateUpdate); }

void Scene::requestDestroy(GameObject* obj) {
    // Descendants get flagged as well, so a later request for one of them ends here and only the
    // top object is queued.
    if (obj->destroyed_) return;
    // Mark the whole subtree: none of it is called again.
    for (GameObject* o : subtreeOf(obj)) {
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            c->canRun_ = false;
        }
    }
    destroyObjects_.push_back(obj);
}

void Scene::requestDestroy(Component* c) {
    c->destroyed_ = true;
    c->canRun_ = false;
    destroyComponents_.push_back(c);
}

void Scene::flushDestroyed() {
    if (destroyObjects_.empty() && destroyComponents_.empty()) return;
    std::unordered_set<const Object*> dead;
    // onDisable runs only for a component whose enabling was recorded, and the flag is cleared
    // first so it cannot run twice. One that never awoke gets no onDestroy.
    auto finish = [&](Component* c) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            callHook(c, &Component::onDisable, "onDisable");
        }
        if (c->awoken_) callHook(c, &Component::onDestroy, "onDestroy");
        c->stopAllSequences();
        dead.insert(c);
    };
    // The final hooks may request more destruction, so both queues are moved out and worked off in
    // rounds until they stay empty.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : comps) {
            // Its object was finished in an earlier round, so its hooks have already run.
            if (dead.count(c)) continue;
            finish(c);
            GameObject* go = c->gameObject_;
            std::erase(components_, c);
            std::erase_if(pendingStart_, [c](Component* p) { return p == c; });
            auto& list = go->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
            // The component is freed by now. Its address leaves the set because a new component
            // could be given the same one, and the sweep below would drop it.
            dead.erase(c);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (GameObject* root : objs) {
            std::vector<GameObject*> order = subtreeOf(root);
            for (GameObject* o : order)
                for (auto& c : o->components_) finish(c.get());
            for (GameObject* o : order) dead.insert(o);
            // Unhooks the subtree from a parent that may live on. It also cuts off a child queued
            // ahead of its parent, so the parent's pass does not finish it again.
            if (Transform* p = root->transform_->parent_) std::erase(p->children_, root->transform_);
            root->transform_->parent_ = nullptr;
        }
    }
    // The plain pointers go first, since erasing from objects_ frees the components they point to.
    std::erase_if(components_, [&](Component* c) { return dead.count(c) > 0; });
    std::erase_if(pendingStart_, [&](Component* c) { return dead.count(c) > 0; });
    // Children before parents is not needed: each object owns only its own components.
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return dead.count(o.get()) > 0; });
}

void Scene::unload() {
    Scheduler& sched = Runtime::current().scheduler();
    // Needs a current Runtime. Sequences are stopped before flushDestroyed runs the final hooks,
    // and the scene counts as live until those are done.
    for (GameObject* r : roots()) requestDestroy(r);
    for (auto& o : objects_)
        for (auto& c : o->components_) c->stopAllSequences();
    sched.stopScene(this);
    flushDestroyed();
    live_ = false;
}

void Scene::moveTo(GameObject* root, Scene& dest) {
    // Only a root can move, and its whole subtree goes along; for a child the call does nothing.
    if (root->transform_->parent_) return;
    std::vector<GameObject*> subtree = subtreeOf(root);
    std::unordered_set<const GameObject*> moving(subtree.begin(), subtree.end());
    Scheduler& sched = Runtime::current().scheduler();
    for (GameObject* o : subtree) {
        o->scene_ = &dest;
        // Sequences are filed by scene, and unload stops them that way, so they have to change
        // scene together with their component.
        for (auto& c : o->components_) sched.rehome(c->handle(), &dest);
    }
    moveMatching(objects_, dest.objects_, [&](const std::unique_ptr<GameObject>& o) { return moving.count(o.get()) > 0; });
    auto inMoving = [&](Component* c) { return moving.count(c->gameObject_) > 0; };
    moveMatching(components_, dest.components_, inMoving);
    moveMatching(pendingStart_, dest.pendingStart_, inMoving);
    // Only the flag is set: activate() would spread activation again through objects that are
    // already awake.
    dest.live_ = true;
}

}  // namespace engine
