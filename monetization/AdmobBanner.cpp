#include "monetization/AdmobBanner.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"

AdmobBanner* AdmobBanner::instance() {
    if (auto* existing = engine::findObjectOfType<AdmobBanner>(true)) return existing;
    engine::GameObject* go = engine::Runtime::current().persistentScene().createObject("AdmobBanner");
    return go->addComponent<AdmobBanner>();
}

REGISTER_CLASS(AdmobBanner, engine::Component) {
    op("show", &AdmobBanner::show);
    op("hide", &AdmobBanner::hide);
}
