/*
 * Checks six number keys on each update and loads the scene whose build index is the key's
 * position in kKeys, so 9 loads scene 1.
 */
#include "training/ReloadLvl.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

void ReloadLvl::update() {
    using engine::KeyCode;
    static constexpr KeyCode kKeys[6] = {KeyCode::Alpha0, KeyCode::Alpha9, KeyCode::Alpha8,
                                         KeyCode::Alpha7, KeyCode::Alpha6, KeyCode::Alpha5};
    for (int index = 0; index < 6; ++index) {
        // The lowest index wins when several keys go down together.
        if (engine::Input::getKeyDown(kKeys[index])) {
            engine::SceneManager::loadScene(index);
            return;
        }
    }
}

REGISTER_CLASS(ReloadLvl, engine::Component) {}
