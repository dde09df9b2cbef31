// Small scene builders and a hook recorder shared by the physics tests.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace physics_test {

using namespace engine;

// Needs a live Runtime, since the object goes into the current scene. The position is set after
// parenting and is in world space: a child given its parent's position sits at the parent's
// origin.
inline GameObject* object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* go = Runtime::current().scene().createObject(name, parent);
    go->transform()->setPosition(position);
    return go;
}

// The size is in full edge lengths: 2 at x = 5 puts the front face at x = 4.
inline BoxCollider* box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    auto* c = object(name, position)->addComponent<BoxCollider>();
    c->setSize(size);
    c->isTrigger = trigger;
    return c;
}

inline SphereCollider* sphere(const std::string& name, Vector3 position, float radius, bool trigger = false) {
    auto* c = object(name, position)->addComponent<SphereCollider>();
    c->setRadius(radius);
    c->isTrigger = trigger;
    return c;
}

// Records every contact hook as "object:hook:other", with the physics step it came in.
class Recorder : public Component {
public:
    // One list shared by all recorders and kept for the life of the process, so events left by one
    // test would show up in the next unless taken.
    static std::vector<std::string>& log() {
        static std::vector<std::string> l;
        return l;
    }
    static std::vector<std::string> take() {
        // A moved-from vector has no promised content, so the clear is what makes the log empty
        // again.
        auto v = std::move(log());
        log().clear();
        return v;
    }
    void onTriggerEnter(Collider& c) override { add("enter", c); }
    void onTriggerStay(Collider& c) override { add("stay", c); }
    void onTriggerExit(Collider& c) override { add("exit", c); }
    void onCollisionEnter(const Collision& c) override { add("collide", *c.collider); }

private:
    // Entries read like "door:enter:player", with the recorder's own object first.
    void add(const char* what, Collider& other) { log().push_back(gameObject()->name + ":" + what + ":" + other.name()); }
};

}  // namespace physics_test
