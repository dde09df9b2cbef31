// Chooses what a training mission looks like: on its first frame it activates the selected
// mission's objective object, deactivates the others, shows the mission number and sets the
// mission's sky. A driving branch also places the vehicle at the mission's start point.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}  // namespace engine

class LevelObjectivesManager : public engine::Component {
public:
    // Mission n at index n - 1.
    std::vector<engine::Ref<engine::GameObject>> Level_Objectives;
    std::vector<engine::AssetRef<engine::Material>> skyboxes;
    engine::Ref<engine::GameObject> suv;
    std::vector<engine::Ref<engine::GameObject>> suvPositions;
    engine::Ref<engine::Text> LevelNoText;  // optional

    void awake() override;
    void start() override;

    // The sky index of a training or driving mission, or -1 where the sky is left as it is.
    [[nodiscard]] static int trainingSky(int mission);
    [[nodiscard]] static int drivingSky(int mission);

private:
    // Only objective `mission` - 1 stays active; false (nothing active, an error logged) when
    // the number names no objective object.
    bool activateObjective(int mission, const char* mode, bool showNumber);
    void setSky(int k);
};
