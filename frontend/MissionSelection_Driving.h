// The driving mission selection. Nothing raises its unlock counter, so only the first
// mission ever opens.
#pragma once

#include "frontend/MissionSelection.h"

class MissionSelection_Driving : public MissionSelection {
public:
    MissionSelection_Driving();
};
