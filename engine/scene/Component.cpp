/*
 * Moves a component through awake, enable and disable, and keeps track of the timed sequences it
 * owns. setEnabled runs the hooks on a live, active object and refreshes canRun_ at the end.
 * Sequences go to the runtime's scheduler under this component's handle, and their ids are kept
 * here so that they can be stopped together.
 */
#include "engine/scene/Component.h"

#include <algorithm>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && !gameObject_->dormant_ && gameObject_->activeInHierarchy();
}

// canRun_ is a cached answer, so call this after a change to any of the flags it is built from.
void Component::updateCanRun() { canRun_ = started_ && isActiveAndEnabled(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject* go = gameObject_;
    // Here only the flag changes; no hook runs while the object is dormant, inactive or outside a
    // live scene.
    if (!go || go->dormant_ || destroyed_ || !go->activeInHierarchy() || !go->scene()->isLive()) {
        updateCanRun();
        return;
    }
    if (on) {
        if (!awoken_) {
            awoken_ = true;
            callHook(this, &Component::awake, "awake");
        }
        // enabled_ is read again because awake may have disabled the component. The flag is set
        // before the hook, so disabling from inside onEnable still leads to onDisable.
        if (enabled_ && !enabledCalled_) {
            enabledCalled_ = true;
            callHook(this, &Component::onEnable, "onEnable");
        }
        if (!started_) go->scene()->queueStart(this);
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        callHook(this, &Component::onDisable, "onDisable");
    }
    updateCanRun();
}

SequenceId Component::startSequence(Sequence s) {
    Runtime& rt = Runtime::current();
    // Inactive objects cannot start sequences, as their sequences end on deactivation.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::error("cannot start a sequence on " + displayName() + ": its object is inactive");
        return {};
    }
    SequenceId id = rt.scheduler().start(std::move(s), handle(), gameObject_->scene());
    // A sequence that is already over when start returns is not worth remembering.
    if (rt.scheduler().isRunning(id)) remember(id);
    return id;
}

SequenceId Component::invoke(std::function<void()> fn, float delaySeconds) {
    Runtime& rt = Runtime::current();
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return {};
    ObjectHandle self = handle();
    SequenceId id = rt.scheduler().schedule(
        [self, fn = std::move(fn)] {
            // The handle is looked up when the delay ends, so fn is skipped if the component is
            // gone by then.
            if (ObjectTable::get(self)) fn();
        },
        delaySeconds, self, gameObject_->scene());
    remember(id);
    return id;
}

void Component::remember(SequenceId id) {
    if (sequences_.size() >= pruneAt_) {
        // Forget ended sequences now and then; doubling the mark keeps this linear overall.
        Scheduler& sched = Runtime::current().scheduler();
        std::erase_if(sequences_, [&](SequenceId s) { return !sched.isRunning(s); });
        // If 10 of 16 ids are still running, the next pruning waits for 20; with 3 left it waits
        // for 16.
        pruneAt_ = std::max<size_t>(16, sequences_.size() * 2);
    }
    sequences_.push_back(id);
}

void Component::stopSequence(SequenceId id) {
    if (Runtime::exists()) Runtime::current().scheduler().stop(id);
}

void Component::stopAllSequences() {
    if (!Runtime::exists()) {
        sequences_.clear();
        return;
    }
    // The ids are moved out first, so the loop walks a list that nothing else can change.
    auto ids = std::move(sequences_);
    sequences_.clear();
    for (SequenceId id : ids) Runtime::current().scheduler().stop(id);
}

// typeid sees the object's real class, not Component; an unregistered class gives null, which
// displayName covers.
const ClassInfo* Component::classInfo() const { return Registry::find(std::type_index(typeid(*this))); }

std::string Component::displayName() const {
    const ClassInfo* c = classInfo();
    return (gameObject_ ? gameObject_->path() : std::string("?")) + ":" + (c ? c->name : std::string("Component"));
}

}  // namespace engine
