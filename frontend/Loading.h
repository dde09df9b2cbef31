// The boot screen: starts the ad services, keeps the screen awake and, after the boot delay,
// opens the first menu.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ContentLibrary.h"

class Loading : public engine::Component {
public:
    static constexpr float kBootDelay = 3.0f;

    std::string SceneName;
    // The ironSource client's event receiver; only phones get one.
    std::shared_ptr<engine::ObjectTemplate> Iron_Source_Manager_;

    void awake() override;
    void start() override;

private:
    void loadMenuLevel();
};
