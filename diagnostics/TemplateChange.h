// A developer viewer: shows one object template at its own place and steps through the list
// with the up and down arrow keys, naming the one shown.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}  // namespace engine

class TemplateChange : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::ObjectTemplate>> mTemplates;
    int32_t mIndex = 0;
    engine::Ref<engine::Transform> mRefPos;  // the own transform, taken on the first frame
    engine::Ref<engine::GameObject> mActual;  // the instance shown
    engine::Ref<engine::Text> mText;          // optional

    void start() override;
    void update() override;

    // |(index + step) remainder count|, the remainder taking the dividend's sign: stepping
    // down from 0 gives 1, not the last index.
    [[nodiscard]] static int32_t step(int32_t index, int32_t delta, int32_t count);

private:
    void load();
};
