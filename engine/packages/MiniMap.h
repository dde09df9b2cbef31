// The minimap's canvas controller. It follows one of its configured targets, chosen by key
// ("raft" or "chrt": the raft or the character), keeps an optional map camera above it, and
// after every frame lays the visible markers out on the map canvas around the followed
// target: `mapScale` canvas units per world unit, north (world +z) up unless the map turns
// with the target. Markers beyond `mapRadius` are pinned to the rim, or left off the map.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class MiniMap : public Component {
public:
    struct FollowTarget {
        std::string name;
        Ref<Transform> target;
    };

    std::vector<FollowTarget> targets;
    std::string following;  // the key followed; empty: the first target
    Ref<GameObject> mapCanvas;
    Ref<Transform> mapCamera;  // optional: kept above the followed target, looking down
    float cameraHeight = 100;
    float mapScale = 1;
    float mapRadius = 100;
    bool rotateWithTarget = false;
    bool pinToRim = true;

    // Chooses what the map follows; an unknown key is reported and changes nothing.
    void follow(const std::string& key);
    [[nodiscard]] Transform* followed() const;

    void lateUpdate() override;
};

template <>
struct ValueTraits<MiniMap::FollowTarget> {
    static TypeDesc type() {
        TypeDesc t{ValueKind::Array};
        t.members = {{"name", ValueTraits<std::string>::type()}, {"target", ValueTraits<Ref<Transform>>::type()}};
        return t;
    }
    static Value to(const MiniMap::FollowTarget& f) {
        return std::vector<Value>{f.name, ValueTraits<Ref<Transform>>::to(f.target)};
    }
    static MiniMap::FollowTarget from(const Value& v) {
        const auto& a = v.asArray();
        MiniMap::FollowTarget f;
        if (a.size() > 0) f.name = a[0].asString();
        if (a.size() > 1) f.target = ValueTraits<Ref<Transform>>::from(a[1]);
        return f;
    }
};

}  // namespace engine
