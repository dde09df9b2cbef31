// A treasure chest: it opens on its first frame and scatters its loot around itself once.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class ObjectTemplate;
}

class Chest : public engine::Component {
public:
    std::shared_ptr<engine::ObjectTemplate> loot;
    int32_t goldCount = 0;  // how many were spawned
    bool empty = false;     // the loot has been spawned

    void start() override;

private:
    void spawnLoot();
};
