// Draws its object as held by a bone of the posed body beside it (an axe in the hand, a
// paddle in the arms): the object keeps, at draw time, the place it has relative to that bone
// at rest, while the bone moves. Only what is drawn moves: the object's transform — game
// state — stays where the scene put it. The body is the first renderer with bones on the
// parent object or among its children.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class BoneAttachment : public Component {
public:
    std::string bone;
};

}  // namespace engine
