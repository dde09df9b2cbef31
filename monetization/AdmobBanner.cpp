/*
 * Wraps one AdMob banner view behind a shared component. The set-up step builds the view, starts
 * its first load and attaches the handlers. The load handler sets adLoaded, which show() reads to
 * choose between displaying the banner and requesting one. The other handlers only write trace
 * lines.
 */
#include "monetization/AdmobBanner.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Settings.h"
#include "frontend/Catalogue.h"
#include "monetization/AdNetwork.h"
#include "monetization/PersistentInstance.h"

// Shared by instance() and awake(), so a banner created on demand and one placed in a scene refer
// to the same slot.
engine::Ref<AdmobBanner> AdmobBanner::_instance;

namespace {
// Builds a new request for each load, so the first load and the repeats from show() carry the same
// test devices and keyword.
engine::admob::AdRequest bannerRequest() {
    engine::admob::AdRequest r;
    r.testDevices = {engine::admob::AdRequest::kSimulator,
                     engine::Settings::get(catalogue::settings::admob_test_device_a)};
    r.keywords = {engine::Settings::get(catalogue::settings::admob_keyword_k1)};
    return r;
}
}  // namespace

AdmobBanner* AdmobBanner::instance() {
    return persistentInstance(_instance, "_admobbanner", &AdmobBanner::InstentiateBanner);
}

void AdmobBanner::awake() { keepFirstInstance(_instance, this); }

void AdmobBanner::InstentiateBanner() {
    engine::trace("[AdmobBanner]-> InstentiateBanner ()");
    bannerView = std::make_unique<engine::admob::BannerView>(AdNetwork::AD_MOB_ID(), engine::admob::AdSize::SmartBanner,
                                                             engine::admob::AdPosition::Top);
    bannerView->LoadAd(bannerRequest());
    // Handlers are attached here and not in show(), because show() may load the same view
    // repeatedly and would otherwise subscribe them again each time.
    bannerView->OnAdLoaded.add(this, &AdmobBanner::HandleAdLoaded);
    bannerView->OnAdFailedToLoad.add(this, &AdmobBanner::HandleAdFailedToLoad);
    bannerView->OnAdOpening.add(this, &AdmobBanner::HandleAdOpened);
    bannerView->OnAdClosed.add(this, &AdmobBanner::HandleAdClosing);
    bannerView->OnAdClosed.add(this, &AdmobBanner::HandleAdClosed);
    bannerView->OnAdLeavingApplication.add(this, &AdmobBanner::HandleAdLeftApplication);
}

void AdmobBanner::show() {
    engine::trace("[AdmobBanner]-> show ()");
    // A banner placed in a scene by hand has no view of its own to show.
    if (!bannerView) return;
    // Before the first successful load, this call requests an ad and does not call Show() itself.
    if (adLoaded) bannerView->Show();
    else bannerView->LoadAd(bannerRequest());
}

void AdmobBanner::hide() {
    engine::trace("[AdmobBanner]-> hide ()");
    if (bannerView) bannerView->Hide();
}

void AdmobBanner::HandleAdLoaded() {
    engine::trace("HandleAdLoaded event received.");
    // Nothing sets this back to false, so after one success show() keeps taking the Show() path,
    // even following hide() or a later failed load.
    adLoaded = true;
}
void AdmobBanner::HandleAdFailedToLoad(std::string) { engine::trace("HandleAdFailedToLoad event received."); }
void AdmobBanner::HandleAdOpened() { engine::trace("HandleAdOpened event received."); }
void AdmobBanner::HandleAdClosing() { engine::trace("HandleAdClosing event received."); }
void AdmobBanner::HandleAdClosed() { engine::trace("HandleAdClosed event received."); }
void AdmobBanner::HandleAdLeftApplication() { engine::trace("HandleAdLeftApplication event received."); }

REGISTER_CLASS(AdmobBanner, engine::Component) {
    readOnly("adLoaded", [](const AdmobBanner& b) { return b.isLoaded(); });
    op("show", &AdmobBanner::show);
    op("hide", &AdmobBanner::hide);
}
