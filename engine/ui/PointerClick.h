// What a click on the UI reaches, shared by every pair of hands (the window's mouse, fingers
// and keys, the console's keys): the hit object or the nearest parent that takes clicks, and
// the click itself, through the player's input stream so it is recorded.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The object that takes a press's click: `go` or its nearest parent with a click handler.
[[nodiscard]] GameObject* clickHandlerOf(GameObject* go);
// A click on `target`: a press when a button or toggle takes it (so its checks hold), else a
// pointer click on whatever handles it.
void clickOn(GameObject* target, Vector2 at = {});

}  // namespace engine
