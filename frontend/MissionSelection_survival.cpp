/*
 * Ties the shared mission selection to the survival keys and scene and hooks a cross-promotion
 * request into its start.
 */
#include "frontend/MissionSelection_survival.h"

#include "engine/core/Reflection.h"
#include "frontend/Catalogue.h"
#include "monetization/AdNetwork.h"

MissionSelection_survival::MissionSelection_survival()
    : MissionSelection(catalogue::keys::unlocking_no_pref_survival, catalogue::keys::Level_survival,
                       catalogue::scenes::GamePlay_Surv) {}

// Called by the base's start after the lock overlays are lifted.
void MissionSelection_survival::afterUnlock() { AdNetwork::Show_Cross_Promo(); }

REGISTER_CLASS(MissionSelection_survival, MissionSelection) {}
