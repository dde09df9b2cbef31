/*
 * Loads and shows AdMob interstitials through one shared component. Callers load in advance with
 * one of the request methods, then call show() or show_simple(). If no ad is ready, show() can
 * hand over to another AdNetwork route picked by the caller, while show_simple() just traces. The
 * event handlers only trace, so readiness is asked of the interstitial object itself.
 */
#include "monetization/AdmobInterstitial.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Settings.h"
#include "frontend/Catalogue.h"
#include "monetization/AdNetwork.h"
#include "monetization/PersistentInstance.h"

engine::Ref<AdmobInterstitial> AdmobInterstitial::_instance;

AdmobInterstitial* AdmobInterstitial::instance() {
    return persistentInstance(_instance, "_admobinterstitial", &AdmobInterstitial::instantiateInterstitital);
}

void AdmobInterstitial::awake() { keepFirstInstance(_instance, this); }

// Creates the object without loading anything, so a preload or request call must follow before an
// ad can be ready.
void AdmobInterstitial::instantiateInterstitital() {
    engine::trace("[AdmobInterstitial]-> instantiateInterstitital ()");
    interstitial = std::make_unique<engine::admob::InterstitialAd>(AdNetwork::AD_MOB_INTERSTITIAL_ID());
}

// Used by both preload methods; unlike requestInterstitial(), it sets no test devices.
engine::admob::AdRequest AdmobInterstitial::createAdRequest() {
    engine::admob::AdRequest r;
    r.keywords = {engine::Settings::get(catalogue::settings::admob_keyword_k1)};
    return r;
}

void AdmobInterstitial::loadAndSubscribe(const engine::admob::AdRequest& request) {
    // A wrapper placed in a scene by hand has no interstitial object to load.
    if (!interstitial) return;
    interstitial->LoadAd(request);
    interstitial->OnAdLoaded.add(this, &AdmobInterstitial::HandleAdLoaded);
    interstitial->OnAdFailedToLoad.add(this, &AdmobInterstitial::HandleAdFailedToLoad);
    interstitial->OnAdOpening.add(this, &AdmobInterstitial::HandleAdOpened);
    interstitial->OnAdClosed.add(this, &AdmobInterstitial::HandleAdClosed);
    interstitial->OnAdLeavingApplication.add(this, &AdmobInterstitial::HandleAdLeftApplication);
}

void AdmobInterstitial::PreLoad_Interstitial() { loadAndSubscribe(createAdRequest()); }

// Replaces the current object, discarding any ad it had loaded together with its subscriptions.
// Since it creates its own object, this path also works on a wrapper whose interstitial was null,
// where PreLoad_Interstitial() would do nothing.
void AdmobInterstitial::PreLoad_Interstitial_IOS_Only() {
    interstitial = std::make_unique<engine::admob::InterstitialAd>(AdNetwork::AD_MOB_INTERSTITIAL_ID());
    loadAndSubscribe(createAdRequest());
}

// Reuses the existing object, but with test devices and a different keyword from the preload
// methods.
void AdmobInterstitial::requestInterstitial() {
    engine::trace("[AdmobInterstitial]-> requestInterstitial ()");
    engine::admob::AdRequest r;
    r.testDevices = {engine::admob::AdRequest::kSimulator,
                     engine::Settings::get(catalogue::settings::admob_test_device_b)};
    r.keywords = {engine::Settings::get(catalogue::settings::admob_keyword_k2)};
    loadAndSubscribe(r);
}

// opt_value matters only when no ad is ready; a loaded ad is shown whatever its value. For
// example, show(3) with nothing loaded traces the miss and calls fb_ShowInterstitial(0). No branch
// starts a new load, so the caller has to request the next ad.
void AdmobInterstitial::show(int32_t opt_value) {
    // The null test comes first because a scene-placed wrapper may have no object; it then takes
    // the fallback route like an unloaded ad.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    switch (opt_value) {
        case 0: engine::trace("Interstitial is not ready yet."); break;
        case 1:
            engine::trace("Interstitial is not ready yet.Show_Cross_Promo");
            AdNetwork::Show_Cross_Promo();
            break;
        case 2:
            engine::trace("Interstitial is not ready yet.IronSource_Rewarded_Show");
            // The argument passed on is a fixed 0, not opt_value, so the caller's choice does not
            // reach the next service. The same holds for case 3.
            AdNetwork::IronSource_Rewarded_Show(0);
            break;
        case 3:
            engine::trace("Interstitial is not ready yet.fb_ShowInterstitial");
            AdNetwork::fb_ShowInterstitial(0);
            break;
        case 4:
            engine::trace("Interstitial is not ready yet.mix");
            AdNetwork::Game_Over_Pause_Ads_opt_3();
            break;
        // Values outside 0 to 4 end here silently, without even the trace that 0 gives.
        default: break;
    }
}

// Has the same effect as show(0): display the ad if ready, otherwise trace and try no other
// service.
void AdmobInterstitial::show_simple() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    else engine::trace("Interstitial is not ready yet.");
}

void AdmobInterstitial::HandleAdLoaded() { engine::trace("[AdmobInterstitial]->HandleAdLoaded event received."); }
void AdmobInterstitial::HandleAdFailedToLoad(std::string) {
    engine::trace("[AdmobInterstitial]->HandleAdFailedToLoad event received.");
}
void AdmobInterstitial::HandleAdOpened() { engine::trace("[AdmobInterstitial]->HandleAdOpened event received."); }
void AdmobInterstitial::HandleAdClosing() { engine::trace("HandleAdClosing event received."); }
void AdmobInterstitial::HandleAdClosed() { engine::trace("[AdmobInterstitial]->HandleAdClosed event received."); }
void AdmobInterstitial::HandleAdLeftApplication() {
    engine::trace("[AdmobInterstitial]->HandleAdLeftApplication event received.");
}

REGISTER_CLASS(AdmobInterstitial, engine::Component) {
    op("PreLoad_Interstitial", &AdmobInterstitial::PreLoad_Interstitial);
    op("PreLoad_Interstitial_IOS_Only", &AdmobInterstitial::PreLoad_Interstitial_IOS_Only);
    op("requestInterstitial", &AdmobInterstitial::requestInterstitial);
    op("show", &AdmobInterstitial::show);
    op("show_simple", &AdmobInterstitial::show_simple);
}
