// The raft's drive: the wheeled-vehicle package's vehicle with the game's driver input (the
// raft canvas's stick, or values written from outside in the touch scheme) and the rider's
// presentation: paddling, the wake and the paddling sound follow whether the raft is driven.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/packages/WheeledVehicle.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class VehicleControl : public engine::WheeledVehicle {
public:
    enum class ControlMode { simple = 1, touch = 2 };

    ControlMode controlMode = ControlMode::simple;
    bool activeControl = false;
    float accelFwd = 0;
    float accelBack = 0;
    float steerAmount = 0;
    engine::Ref<engine::GameObject> Rafter;           // the rider
    engine::Ref<engine::GameObject> RafterParticles;  // the wake
    engine::Ref<engine::Animator> RafterAnim;         // the rider's, taken on creation
    engine::Ref<engine::AudioSource> audio_;          // the rider's paddling, if it has one

    void awake() override;

protected:
    void driverInput() override;

private:
    void paddling(bool on);
};

template <>
struct engine::EnumNames<VehicleControl::ControlMode> {
    static std::vector<std::string> names() { return {"", "simple", "touch"}; }
};
