// Types a line into a UI text one character at a time, paced by game time, and asks the
// NEXT-button enabler on the same object to bring NEXT back once the whole line is out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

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

// One step of a story conversation on a strip: moves `i` to the next of `lines`, puts it on
// `strip`, types it out with `typer` and holds NEXT off until the line is out. False, with
// nothing changed, when `i` already stood on the last line. Missing parts are logged under
// `owner`'s name with the field names the story components use.
bool typeNextLine(const engine::Component& owner, engine::Text* strip, engine::GameObject* nextBtn,
                  const std::vector<std::string>& lines, int32_t& i, Typer* typer);
