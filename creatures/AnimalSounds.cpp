#include "creatures/AnimalSounds.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(AnimalSounds, engine::Component) { op("PlaySound", &AnimalSounds::PlaySound); }
