// The survival mission selection (ten missions). Every visit also asks for the
// cross-promotion pop-up.
#pragma once

#include "frontend/MissionSelection.h"

class MissionSelection_survival : public MissionSelection {
public:
    MissionSelection_survival();

protected:
    void afterUnlock() override;
};
