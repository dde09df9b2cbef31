#include "engine/ui/Sprite.h"

#include "engine/core/Reflection.h"

namespace engine {

namespace {
const bool spriteType = (AssetTypes::add<Sprite>("Sprite"), true);
}

REGISTER_CLASS_AS(Sprite, Asset, "Sprite") {
    field("texture", &Sprite::texture);
    field("width", &Sprite::width);
    field("height", &Sprite::height);
    field("pivot", &Sprite::pivot);
}

}  // namespace engine
