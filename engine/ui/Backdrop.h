// Backdrop: the shade a dialog lays over the whole screen behind itself. It is laid out and
// drawn just before the dialog's own element, covers the screen in its colour and takes
// every pointer there for the dialog, so nothing behind a dialog shows through it or is
// touched past it.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Backdrop : public Component {
public:
    Color color{0.02f, 0.04f, 0.05f, 0.72f};
};

}  // namespace engine
