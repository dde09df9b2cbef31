// Types a line into a UI text one character at a time, paced by game time, and asks the
// NEXT-button enabler on the same object to bring NEXT back once the whole line is out.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class NextBtnEnabler;

class Typer : public engine::Component {
public:
    static constexpr float kCharacterTime = 0.05f;

    engine::Ref<engine::Text> UIText;
    std::string words_;
    engine::Ref<NextBtnEnabler> manager;  // optional; taken on the first frame

    void start() override;

    // Starts typing what UIText holds now; returns at once.
    void type_();

private:
    engine::Sequence typing(std::string line);
    void lineComplete();
};
