// The cross-promotion pop-up's item view: the promoted app's icon, its name and the button
// that opens its store page.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CrossPromoItemView : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> appName;
    engine::Ref<engine::Button> btn;
};
