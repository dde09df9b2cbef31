// Brings back the NEXT button of a story strip once a line has been typed out.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class NextBtnEnabler : public engine::Component {
public:
    engine::Ref<engine::GameObject> NextBtn;

    void Next_Btn_Enabler();
};
