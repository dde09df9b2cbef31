// A harmless animal's wandering. Disabling it stops the animal.
#pragma once

#include "engine/scene/Component.h"

class SimpleEnemy : public engine::Component {};
