// Opens and closes the on-screen log with a keyboard key (F1 unless the scene names another)
// or an engine input button (a gesture such as the three-finger tap of a touch screen), so the
// panel stays out of the way until a developer asks for it, on any device.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class ScreenLoggerKey : public engine::Component {
public:
    std::string key = "F1";
    std::string gesture;  // an engine input button; empty: none
    engine::Ref<engine::GameObject> panel;

    void start() override;
    void update() override;

private:
    engine::KeyCode code_ = engine::KeyCode::None;
};
