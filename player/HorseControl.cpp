#include "player/HorseControl.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(HorseControl, engine::Component) {
    field("canControll", &HorseControl::canControll);
    field("backBone", &HorseControl::backBone);
    field("horseSaddle", &HorseControl::horseSaddle);
}
