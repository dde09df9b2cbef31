/*
 * Registers the label component under the name Text and ties seven of its members to string keys
 * for reflection.
 */
#include "engine/ui/Text.h"

namespace engine {

REGISTER_CLASS_AS(Text, Component, "Text") {
    field("text", &Text::text);
    field("color", &Text::color);
    field("fontSize", &Text::fontSize);
    field("alignment", &Text::alignment);
    field("richText", &Text::richText);
    field("raycastTarget", &Text::raycastTarget);
    field("shadow", &Text::shadow);
}

}  // namespace engine
