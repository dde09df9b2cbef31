// The conversation strip: shows a drill sergeant's lines one at a time, typed out, each
// further line on NEXT; the press after the last line ends the conversation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

class Place_Trigger;
class Typer;

class Text_Assignment : public engine::Component {
public:
    engine::Ref<engine::Text> Strip_text;
    engine::Ref<engine::GameObject> NextBtn;
    std::vector<std::string> msgs;
    engine::Ref<Place_Trigger> place_Trigger;
    int32_t i = -1;
    engine::Ref<Typer> type_;  // taken when the conversation starts

    void onEnable() override;

    void StartCommunication();
    void Communications();
    void HideOffAll_Commm();
};
