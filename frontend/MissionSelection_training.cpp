/*
 * Ties the shared mission selection to the training keys and scene, adding no behaviour of its
 * own.
 */
#include "frontend/MissionSelection_training.h"

#include "engine/core/Reflection.h"
#include "frontend/Catalogue.h"

MissionSelection_training::MissionSelection_training()
    : MissionSelection(catalogue::keys::unlocking_no_pref_training, catalogue::keys::Level_training,
                       catalogue::scenes::GamePlay_Train) {}

REGISTER_CLASS(MissionSelection_training, MissionSelection) {}
