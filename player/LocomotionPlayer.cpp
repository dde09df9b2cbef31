#include "player/LocomotionPlayer.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(LocomotionPlayer, engine::Component) { field("_attack", &LocomotionPlayer::_attack); }
