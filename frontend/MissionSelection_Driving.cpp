/*
 * Ties the shared mission selection to the driving keys and scene; the base keeps these pointers
 * without copying the text.
 */
#include "frontend/MissionSelection_Driving.h"

#include "engine/core/Reflection.h"
#include "frontend/Catalogue.h"

MissionSelection_Driving::MissionSelection_Driving()
    : MissionSelection(catalogue::keys::unlocking_no_pref_Driving, catalogue::keys::Level_Driving,
                       catalogue::scenes::DrivingScene) {}

REGISTER_CLASS(MissionSelection_Driving, MissionSelection) {}
