#include "creatures/SimpleEnemy.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(SimpleEnemy, engine::Component) {}
