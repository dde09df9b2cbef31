#include "monetization/AdmobInterstitial.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"

AdmobInterstitial* AdmobInterstitial::instance() {
    if (auto* existing = engine::findObjectOfType<AdmobInterstitial>(true)) return existing;
    engine::GameObject* go = engine::Runtime::current().persistentScene().createObject("AdmobInterstitial");
    return go->addComponent<AdmobInterstitial>();
}

REGISTER_CLASS(AdmobInterstitial, engine::Component) {
    op("PreLoad_Interstitial", &AdmobInterstitial::PreLoad_Interstitial);
    op("show", &AdmobInterstitial::show);
}
