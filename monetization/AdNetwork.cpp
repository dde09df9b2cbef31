/*
 * Starts, loads and shows ads from ironSource, AdMob, Audience Network and vidnet, with the game's
 * own cross promotion as a fallback, and turns finished rewarded videos into one event.
 * loadAdNetwork comes first, since it starts ironSource and hooks its callbacks; a show method
 * then checks what is ready, plays it or moves on to another network. The reward callbacks end in
 * Rewarded_ad_Announcements, so a listener need not know which network paid. All state is static
 * and outlives a game host, which is why resetProcessState is registered to put it back.
 */
#include "monetization/AdNetwork.h"

#include <charconv>

#include "engine/console/ConsoleRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/packages/AudienceNetwork.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "frontend/Catalogue.h"
#include "monetization/AdmobBanner.h"
#include "monetization/AdmobInterstitial.h"
#include "monetization/Cross_Promo_Handler.h"

using engine::ironsource::IronSource;
using engine::ironsource::IronSourceError;
using engine::ironsource::IronSourceEvents;
using engine::ironsource::IronSourcePlacement;
using engine::vidnet::Advertisement;
using engine::vidnet::ShowResult;

// Whose turn it is in Game_Over_Pause_Ads: true for an ironSource video or the cross promotion,
// false for a vidnet ad.
bool AdNetwork::_is_AlternateAd = true;
// The turn in Game_Over_Pause_Ads_opt_2, with the opposite sense: true means vidnet, false means
// ironSource or the cross promotion.
bool AdNetwork::_is_AlternateAd_custome = true;
// Game_Over_Pause_Ads_opt_3 shows an ad while this is zero and returns at once on any other value.
int32_t AdNetwork::_is_AlternateAd_counter = 0;
// Null until Admob_Rewarded_Request_RewardVideo first runs on a phone, and null again after a
// reset. It points at the library's single instance, so nothing here deletes it.
engine::admob::RewardBasedVideoAd* AdNetwork::rewardBasedVideo = nullptr;
// Keeps the AdMob handlers from being added again on each later request.
bool AdNetwork::rewardBasedEventHandlersSet = false;

namespace {
namespace keys = catalogue::settings;

// Used in two ways: as the placement a rewarded video is shown under, and as the reward name that
// RewardedVideoAdRewardedEvent insists on before it pays.
constexpr const char* kRewardedPlacement = catalogue::names::rewardedPlacement;
constexpr const char* kPausePlacement = catalogue::names::pausePlacement;

// The value itself does not matter: initialising it is what registers the reset, during static
// initialisation, with no call needed from elsewhere.
const bool registeredReset = engine::ConsoleRegistry::addReset([] { AdNetwork::resetProcessState(); });

// Gates ironSource start-up and the AdMob rewarded video. The other show and load methods do not
// ask it.
bool onPhone() {
    const auto p = engine::Application::platform();
    return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
}

const char* boolText(bool b) { return b ? "True" : "False"; }

// Gives the shortest text that reads back to the same double, whatever the locale: 10.0 becomes
// "10" and 2.5 becomes "2.5", where std::to_string would pad with zeros. to_chars writes no
// terminator, so the string is built from the two pointers.
std::string numberText(double d) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string errorText(const IronSourceError& e) {
    return "code: " + std::to_string(e.getCode()) + ", description : " + e.getDescription();
}

// The boot scene can load more than once in a process (every fresh game host does), and a
// handler added twice runs twice: a reward would be paid twice.
template <class... A>
void hookOnce(engine::Event<A...>& event, void (*handler)(A...)) {
    // Removing first leaves one registration however often this runs. The order matters: on a
    // first call, adding and then removing would leave the event without its handler.
    event.remove(handler);
    event.add(handler);
}

engine::admob::AdRequest rewardedRequest() {
    engine::admob::AdRequest r;
    // The simulator and the device named in the settings are both listed as test devices. The
    // setting is read for every request, so a changed value counts from the next load.
    r.testDevices = {engine::admob::AdRequest::kSimulator, engine::Settings::get(keys::admob_test_device_a)};
    return r;
}
}  // namespace

// A function-local static is built on first use, so code running during static initialisation can
// subscribe too. The ad callbacks here raise it with 1 and a text that differs by network: a fixed
// word from vidnet, the reward's name from ironSource, a whole sentence from AdMob. Listeners
// should therefore not expect a common format in the text.
engine::Event<int32_t, std::string>& AdNetwork::Rewarded_ad_Announcements() {
    static engine::Event<int32_t, std::string> e;
    return e;
}

// These ids, the key and the address are looked up on each call and not cached, so a changed
// setting is seen by the next caller.
std::string AdNetwork::ADMOB_APP_ID() { return engine::Settings::get(keys::admob_app_id); }
std::string AdNetwork::AD_MOB_ID() { return engine::Settings::get(keys::admob_banner_id); }
std::string AdNetwork::AD_MOB_INTERSTITIAL_ID() { return engine::Settings::get(keys::admob_interstitial_id); }
std::string AdNetwork::AD_Rewarded_ID() { return engine::Settings::get(keys::admob_rewarded_id); }
std::string AdNetwork::appKey() { return engine::Settings::get(keys::ironsource_app_key); }
std::string AdNetwork::PACKAGE_NAME() { return engine::Settings::get(keys::package_name); }
std::string AdNetwork::MORE_APPS_URL() { return engine::Settings::get(keys::more_apps_url); }

// Does nothing off a phone, and then no ironSource callback is hooked either. On a phone it may
// run again, as hookOnce keeps each handler single.
void AdNetwork::loadAdNetwork() {
    if (!onPhone()) return;
    // The key is a setting and stays out of the log.
    engine::trace("AdNetwork: initialising ironSource");
    engine::trace("AdNetwork: ironSource integration check");
    IronSource::Agent().init(appKey());
    IronSource::Agent().validateIntegration();
    hookOnce(IronSourceEvents::onInterstitialAdReadyEvent(), &InterstitialAdReadyEvent);
    hookOnce(IronSourceEvents::onInterstitialAdLoadFailedEvent(), &InterstitialAdLoadFailedEvent);
    hookOnce(IronSourceEvents::onInterstitialAdShowSucceededEvent(), &InterstitialAdShowSucceededEvent);
    hookOnce(IronSourceEvents::onInterstitialAdShowFailedEvent(), &InterstitialAdShowFailedEvent);
    hookOnce(IronSourceEvents::onInterstitialAdClickedEvent(), &InterstitialAdClickedEvent);
    hookOnce(IronSourceEvents::onInterstitialAdOpenedEvent(), &InterstitialAdOpenedEvent);
    hookOnce(IronSourceEvents::onInterstitialAdClosedEvent(), &InterstitialAdClosedEvent);
    hookOnce(IronSourceEvents::onRewardedVideoAdOpenedEvent(), &RewardedVideoAdOpenedEvent);
    hookOnce(IronSourceEvents::onRewardedVideoAdClosedEvent(), &RewardedVideoAdClosedEvent);
    hookOnce(IronSourceEvents::onRewardedVideoAvailabilityChangedEvent(), &RewardedVideoAvailabilityChangedEvent);
    hookOnce(IronSourceEvents::onRewardedVideoAdStartedEvent(), &RewardedVideoAdStartedEvent);
    hookOnce(IronSourceEvents::onRewardedVideoAdEndedEvent(), &RewardedVideoAdEndedEvent);
    hookOnce(IronSourceEvents::onRewardedVideoAdRewardedEvent(), &RewardedVideoAdRewardedEvent);
    hookOnce(IronSourceEvents::onRewardedVideoAdShowFailedEvent(), &RewardedVideoAdShowFailedEvent);
}

std::string AdNetwork::rateUsLink() {
    // The setting must be a bare host name, because the scheme and path are added here. Neither
    // the host nor the package name is escaped.
    return "https://" + engine::Settings::get(keys::store_web_host) + "/store/apps/details?id=" + PACKAGE_NAME() +
           "&hl=en";
}

std::string AdNetwork::moreAppsLink() { return MORE_APPS_URL(); }

// Passes the caller's number and text straight to the listeners, so a reward can be announced
// without any ad having played.
void AdNetwork::Rewarded_Ad_Event_Announcements(int32_t value, std::string vals) {
    Rewarded_ad_Announcements().raise(value, vals);
}

void AdNetwork::showAdMob() { AdmobBanner::instance()->show(); }
void AdNetwork::hideAdmob() { AdmobBanner::instance()->hide(); }
void AdNetwork::IronSource_Banner_Load() {
    // Size and position are fixed when the banner is loaded; displaying and hiding it take no
    // arguments.
    IronSource::Agent().loadBanner(engine::ironsource::IronSourceBannerSize::BANNER,
                                   engine::ironsource::IronSourceBannerPosition::TOP);
}
void AdNetwork::IronSource_Banner_Display() { IronSource::Agent().displayBanner(); }
void AdNetwork::IronSource_Banner_Hide() { IronSource::Agent().hideBanner(); }
void AdNetwork::LoadBanner_fb() { engine::fan::AudienceNetwork::loadBanner(); }

void AdNetwork::PreLoad_AdMobInterstitial() { AdmobInterstitial::instance()->PreLoad_Interstitial(); }
void AdNetwork::showAdMobInterstitial(int32_t option) { AdmobInterstitial::instance()->show(option); }
void AdNetwork::IronSource_Interstitial_Load() { IronSource::Agent().loadInterstitial(); }
// Does nothing, without a log line, when no interstitial is ready, and does not start a load.
// IronSource_Interstitial_Load has to be called beforehand. ShowInterstitialButtonClicked makes
// the same check but logs the miss.
void AdNetwork::IronSource_Interstitial_Show() {
    if (IronSource::Agent().isInterstitialReady()) IronSource::Agent().showInterstitial();
}
void AdNetwork::LoadInterstitialButtonClicked() {
    engine::trace("LoadInterstitialButtonClicked");
    IronSource::Agent().loadInterstitial();
}
void AdNetwork::ShowInterstitialButtonClicked() {
    engine::trace("ShowInterstitialButtonClicked");
    if (IronSource::Agent().isInterstitialReady()) IronSource::Agent().showInterstitial();
    else engine::trace("IronSource.Agent.isInterstitialReady - False");
}
void AdNetwork::LoadDemandOnlyInterstitial() { engine::trace("LoadDemandOnlyInterstitial"); }
void AdNetwork::ShowDemandOnlyInterstitial() {}
void AdNetwork::fb_LoadInterstitial() { engine::fan::AudienceNetwork::loadInterstitial(); }
// The option matters only when no interstitial is loaded: 1 tries an ironSource rewarded video
// instead, 0 just logs, and any other value does nothing.
void AdNetwork::fb_ShowInterstitial(int32_t option) {
    if (engine::fan::AudienceNetwork::isInterstitialLoaded()) {
        engine::fan::AudienceNetwork::showInterstitial();
    } else if (option == 1) {
        // Passing 0 ends the chain there. Option 2 would come back to this method when ironSource
        // has no video.
        IronSource_Rewarded_Show(0);
    } else if (option == 0) {
        engine::trace("fb_ShowInterstitial: the interstitial is not loaded");
    }
}
// Shows a plain ad with no result callback, so watching it announces no reward, unlike
// showVidnetRewarded.
void AdNetwork::Vidnet_Ad_Show() {
    if (Advertisement::IsReady()) Advertisement::Show();
    else Show_Cross_Promo();
}
void AdNetwork::IronSource_FireWall_Show() { IronSource::Agent().showOfferwall(); }

// Serves both the first request and the reload after each closed video, so it must be harmless to
// repeat.
void AdNetwork::Admob_Rewarded_Request_RewardVideo() {
    if (!onPhone()) return;
    rewardBasedVideo = &engine::admob::RewardBasedVideoAd::Instance();
    // HandleRewardBasedVideoClosed calls this method again after every video. Without the flag the
    // second video would find two reward handlers and be paid twice, the third three times.
    if (!rewardBasedEventHandlersSet) {
        rewardBasedVideo->OnAdLoaded.add(&HandleRewardBasedVideoLoaded);
        rewardBasedVideo->OnAdFailedToLoad.add(&HandleRewardBasedVideoFailedToLoad);
        rewardBasedVideo->OnAdOpening.add(&HandleRewardBasedVideoOpened);
        rewardBasedVideo->OnAdStarted.add(&HandleRewardBasedVideoStarted);
        rewardBasedVideo->OnAdRewarded.add(&HandleRewardBasedVideoRewarded);
        rewardBasedVideo->OnAdClosed.add(&HandleRewardBasedVideoClosed);
        rewardBasedVideo->OnAdLeavingApplication.add(&HandleVideoLeftApplication);
        rewardBasedEventHandlersSet = true;
    }
    rewardBasedVideo->LoadAd(rewardedRequest(), AD_Rewarded_ID());
}

void AdNetwork::Admob_Rewarded_Show_Video() {
    if (!onPhone()) return;
    // The pointer is null if no request was ever made, so it is tested before IsLoaded. The caller
    // is not told when nothing was shown.
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

void AdNetwork::fb_LoadRewardedVideo() { engine::fan::AudienceNetwork::loadRewardedVideo(); }
void AdNetwork::fb_ShowRewardedVideo() {
    if (engine::fan::AudienceNetwork::isRewardedVideoLoaded()) engine::fan::AudienceNetwork::showRewardedVideo();
}

// Makes no readiness check of its own; its callers ask Advertisement::IsReady first. The outcome
// arrives later in AdCallbackhandler_Vidnet, which decides about the reward.
void AdNetwork::showVidnetRewarded() {
    Advertisement::Show(Advertisement::kRewardedPlacement, {&AdNetwork::AdCallbackhandler_Vidnet});
}

void AdNetwork::Show_RewardedVideo_Vidnet() {
    engine::trace("Show_RewardedVideo_Vidnet");
    if (Advertisement::IsReady()) showVidnetRewarded();
    else engine::trace("Show_RewardedVideo_Vidnet: the video is not ready");
}

// Prefers vidnet, then AdMob, which shows something only on a phone and with a video already
// loaded.
void AdNetwork::Show_Rewarded_Ads_All_Option_1() {
    engine::trace("Show_Rewarded_Ads_All_Option_1");
    if (Advertisement::IsReady()) showVidnetRewarded();
    else Admob_Rewarded_Show_Video();
}

// Prefers ironSource, then vidnet, and is silent if neither has a video. A failed video from
// either network also lands here, to look for another one.
void AdNetwork::Show_Rewarded_Ads_All_Option_2() {
    engine::trace("Show_Rewarded_Ads_All_Option_2");
    if (IronSource::Agent().isRewardedVideoAvailable()) IronSource::Agent().showRewardedVideo(kRewardedPlacement);
    else if (Advertisement::IsReady()) showVidnetRewarded();
}

// Prefers ironSource, then AdMob; vidnet is not tried.
void AdNetwork::Show_Rewarded_Ads_All_Option_3() {
    engine::trace("Show_Rewarded_Ads_All_Option_3");
    if (IronSource::Agent().isRewardedVideoAvailable()) IronSource::Agent().showRewardedVideo(kRewardedPlacement);
    else Admob_Rewarded_Show_Video();
}

// An available video is shown whatever the option says. The option only picks the substitute when
// there is none: with option 3 and vidnet not ready either, Vidnet_Ad_Show goes on to the cross
// promotion.
void AdNetwork::IronSource_Rewarded_Show(int32_t option) {
    if (IronSource::Agent().isRewardedVideoAvailable()) {
        IronSource::Agent().showRewardedVideo();
        return;
    }
    switch (option) {
        case 0: engine::trace("IronSource_Rewarded_Show: no video; nothing else"); break;
        case 1:
            engine::trace("IronSource_Rewarded_Show: no video; showAdMobInterstitial");
            showAdMobInterstitial(0);
            break;
        case 2:
            engine::trace("IronSource_Rewarded_Show: no video; fb_ShowInterstitial");
            // Option 0 makes fb_ShowInterstitial stop with a log line if it has nothing loaded, so
            // the two methods do not call each other in circles.
            fb_ShowInterstitial(0);
            break;
        case 3:
            engine::trace("IronSource_Rewarded_Show: no video; Vidnet_Ad_Show");
            Vidnet_Ad_Show();
            break;
        default: break;
    }
}

// Only a video watched to the end is rewarded. A skipped one pays nothing, and a failed one leads
// to another attempt through Show_Rewarded_Ads_All_Option_2.
void AdNetwork::AdCallbackhandler_Vidnet(ShowResult result) {
    engine::trace("AdCallbackhandler_Vidnet " + std::to_string(static_cast<int32_t>(result)));
    switch (result) {
        case ShowResult::Failed: Show_Rewarded_Ads_All_Option_2(); break;
        case ShowResult::Skipped: engine::trace("Ad Skipped. No reward."); break;
        case ShowResult::Finished:
            engine::trace("Ad Finished. Rewarding player...");
            Rewarded_ad_Announcements().raise(1, "name");
            break;
    }
}

// Takes turns between networks. From a reset, the first call tries an ironSource video or else the
// cross promotion and logs False; the second tries vidnet and logs True. The logged value is thus
// the turn to come, not the one just taken.
void AdNetwork::Game_Over_Pause_Ads() {
    if (_is_AlternateAd) {
        if (IronSource::Agent().isRewardedVideoAvailable()) IronSource::Agent().showRewardedVideo(kPausePlacement);
        else Show_Cross_Promo();
        _is_AlternateAd = false;
    } else {
        // The turn is used up even when vidnet is not ready, so such a call shows nothing and the
        // next one goes back to ironSource.
        if (Advertisement::IsReady()) Advertisement::Show();
        _is_AlternateAd = true;
    }
    engine::trace(std::string("_is_AlternateAd--") + boolText(_is_AlternateAd));
}

// The same alternation starting with vidnet. It has its own flag, so calls to one method do not
// shift the turn of the other.
void AdNetwork::Game_Over_Pause_Ads_opt_2() {
    if (_is_AlternateAd_custome) {
        if (Advertisement::IsReady()) Advertisement::Show();
        _is_AlternateAd_custome = false;
    } else {
        if (IronSource::Agent().isRewardedVideoAvailable()) IronSource::Agent().showRewardedVideo(kPausePlacement);
        else Show_Cross_Promo();
        _is_AlternateAd_custome = true;
    }
    engine::trace(std::string("_is_AlternateAd--") + boolText(_is_AlternateAd_custome));
}

void AdNetwork::Game_Over_Pause_Ads_opt_3() {
    if (_is_AlternateAd_counter != 0) return;
    // Option 3 falls back to a vidnet ad and then to the cross promotion when ironSource has no
    // video.
    IronSource_Rewarded_Show(3);
    engine::trace("_is_AlternateAd_counter " + std::to_string(_is_AlternateAd_counter));
}

void AdNetwork::Show_Cross_Promo() {
    // The handler can be absent, so the pointer is tested; the miss is then only logged.
    if (Cross_Promo_Handler* handler = Cross_Promo_Handler::instance()) handler->Show_My_Cross_Promo(false);
    else engine::trace("no instance found-cross promo-");
}

// The interstitial callbacks only log. None of them loads the next ad, so that is left to whoever
// calls the load methods.
void AdNetwork::InterstitialAdReadyEvent() { engine::trace("InterstitialAdReadyEvent"); }
void AdNetwork::InterstitialAdLoadFailedEvent(IronSourceError error) {
    engine::trace("InterstitialAdLoadFailedEvent, " + errorText(error));
}
void AdNetwork::InterstitialAdShowSucceededEvent() { engine::trace("InterstitialAdShowSucceededEvent"); }
void AdNetwork::InterstitialAdShowFailedEvent(IronSourceError error) {
    engine::trace("InterstitialAdShowFailedEvent, " + errorText(error));
}
void AdNetwork::InterstitialAdClickedEvent() { engine::trace("InterstitialAdClickedEvent"); }
void AdNetwork::InterstitialAdOpenedEvent() { engine::trace("InterstitialAdOpenedEvent"); }
void AdNetwork::InterstitialAdClosedEvent() { engine::trace("InterstitialAdClosedEvent"); }
void AdNetwork::InterstitialAdRewardedEvent() { engine::trace("InterstitialAdRewardedEvent"); }
void AdNetwork::InterstitialAdReadyDemandOnlyEvent(std::string instanceId) {
    engine::trace("InterstitialAdReadyDemandOnlyEvent " + instanceId);
}
void AdNetwork::RewardedVideoAdOpenedEvent() { engine::trace("RewardedVideoAdOpenedEvent"); }
void AdNetwork::RewardedVideoAdClosedEvent() { engine::trace("RewardedVideoAdClosedEvent"); }
void AdNetwork::RewardedVideoAvailabilityChangedEvent(bool available) {
    engine::trace(std::string("RewardedVideoAvailabilityChangedEvent, value = ") + boolText(available));
    // The cross promotion's flag follows ironSource: true while a rewarded video is available,
    // false once there is none.
    Cross_Promo_Handler::_start_My_cp = available;
}
void AdNetwork::RewardedVideoAdStartedEvent() {}
void AdNetwork::RewardedVideoAdEndedEvent() {}
void AdNetwork::RewardedVideoAdRewardedEvent(IronSourcePlacement placement) {
    engine::trace("RewardedVideoAdRewardedEvent, amount = " + std::to_string(placement.getRewardAmount()) +
                  " name = " + placement.getRewardName());
    // Videos also run under the pause placement or with none given, so the reward's name decides
    // whether to pay. The amount is only logged: a reward of 5 is still announced as 1.
    if (placement.getRewardName() == kRewardedPlacement) Rewarded_ad_Announcements().raise(1, placement.getRewardName());
}
void AdNetwork::RewardedVideoAdShowFailedEvent(IronSourceError error) {
    engine::trace("RewardedVideoAdShowFailedEvent, " + errorText(error));
    // The player asked for a video and got none, so another is looked for, starting with
    // ironSource again.
    Show_Rewarded_Ads_All_Option_2();
}

void AdNetwork::HandleRewardBasedVideoLoaded() { engine::trace("HandleRewardBasedVideoLoaded event received"); }
// A failed load is not retried here; the next one comes with another call to
// Admob_Rewarded_Request_RewardVideo.
void AdNetwork::HandleRewardBasedVideoFailedToLoad(std::string message) {
    engine::trace("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdNetwork::HandleRewardBasedVideoOpened() { engine::trace("HandleRewardBasedVideoOpened event received"); }
void AdNetwork::HandleRewardBasedVideoStarted() { engine::trace("HandleRewardBasedVideoStarted event received"); }
void AdNetwork::HandleRewardBasedVideoClosed() {
    engine::trace("HandleRewardBasedVideoClosed event received");
    // A loaded video can be shown once, so the next is requested as soon as this one closes,
    // whether or not it was rewarded.
    Admob_Rewarded_Request_RewardVideo();
}
void AdNetwork::HandleRewardBasedVideoRewarded(engine::admob::Reward reward) {
    // An amount of 10 and a type of "coins" give "10 coins". As with ironSource, the amount goes
    // only into the text and the announced number stays 1.
    const std::string what = numberText(reward.Amount) + " " + reward.Type;
    engine::trace("HandleRewardBasedVideoRewarded event received for " + what);
    Rewarded_ad_Announcements().raise(1, "HandleRewardBasedVideoRewarded---- event received for " + what);
}
void AdNetwork::HandleVideoLeftApplication() { engine::trace("HandleRewardBasedVideoLeftApplication event received"); }

// The values must match the initialisers at the top, so that a fresh host starts as a new process
// would. A new static member needs a line here as well.
void AdNetwork::resetProcessState() {
    _is_AlternateAd = true;
    _is_AlternateAd_custome = true;
    _is_AlternateAd_counter = 0;
    rewardBasedVideo = nullptr;
    rewardBasedEventHandlersSet = false;
    // Drops the listeners of the previous host, which would otherwise still be called for rewards
    // in the next one.
    Rewarded_ad_Announcements().clear();
}

// The strings are the names reflection knows these members by, so renaming a C++ method leaves its
// registered name unchanged until the string is edited too. The network callbacks, the id getters,
// _is_AlternateAd and resetProcessState are not registered and cannot be reached by name through
// this list.
REGISTER_CLASS(AdNetwork, engine::Component) {
    staticClass();
    field("_is_AlternateAd_custome", &AdNetwork::_is_AlternateAd_custome);
    field("_is_AlternateAd_counter", &AdNetwork::_is_AlternateAd_counter);
    op("loadAdNetwork", &AdNetwork::loadAdNetwork);
    op("rateUsLink", &AdNetwork::rateUsLink);
    op("moreAppsLink", &AdNetwork::moreAppsLink);
    op("Rewarded_Ad_Event_Announcements", &AdNetwork::Rewarded_Ad_Event_Announcements);
    op("showAdMob", &AdNetwork::showAdMob);
    op("hideAdmob", &AdNetwork::hideAdmob);
    op("IronSource_Banner_Load", &AdNetwork::IronSource_Banner_Load);
    op("IronSource_Banner_Display", &AdNetwork::IronSource_Banner_Display);
    op("IronSource_Banner_Hide", &AdNetwork::IronSource_Banner_Hide);
    op("LoadBanner_fb", &AdNetwork::LoadBanner_fb);
    op("PreLoad_AdMobInterstitial", &AdNetwork::PreLoad_AdMobInterstitial);
    op("showAdMobInterstitial", &AdNetwork::showAdMobInterstitial);
    op("IronSource_Interstitial_Load", &AdNetwork::IronSource_Interstitial_Load);
    op("IronSource_Interstitial_Show", &AdNetwork::IronSource_Interstitial_Show);
    op("LoadInterstitialButtonClicked", &AdNetwork::LoadInterstitialButtonClicked);
    op("ShowInterstitialButtonClicked", &AdNetwork::ShowInterstitialButtonClicked);
    op("LoadDemandOnlyInterstitial", &AdNetwork::LoadDemandOnlyInterstitial);
    op("ShowDemandOnlyInterstitial", &AdNetwork::ShowDemandOnlyInterstitial);
    op("fb_LoadInterstitial", &AdNetwork::fb_LoadInterstitial);
    op("fb_ShowInterstitial", &AdNetwork::fb_ShowInterstitial);
    op("Vidnet_Ad_Show", &AdNetwork::Vidnet_Ad_Show);
    op("IronSource_FireWall_Show", &AdNetwork::IronSource_FireWall_Show);
    op("Admob_Rewarded_Request_RewardVideo", &AdNetwork::Admob_Rewarded_Request_RewardVideo);
    op("Admob_Rewarded_Show_Video", &AdNetwork::Admob_Rewarded_Show_Video);
    op("fb_LoadRewardedVideo", &AdNetwork::fb_LoadRewardedVideo);
    op("fb_ShowRewardedVideo", &AdNetwork::fb_ShowRewardedVideo);
    op("Show_Rewarded_Ads_All_Option_1", &AdNetwork::Show_Rewarded_Ads_All_Option_1);
    op("Show_Rewarded_Ads_All_Option_2", &AdNetwork::Show_Rewarded_Ads_All_Option_2);
    op("Show_Rewarded_Ads_All_Option_3", &AdNetwork::Show_Rewarded_Ads_All_Option_3);
    op("IronSource_Rewarded_Show", &AdNetwork::IronSource_Rewarded_Show);
    op("Game_Over_Pause_Ads", &AdNetwork::Game_Over_Pause_Ads);
    op("Game_Over_Pause_Ads_opt_2", &AdNetwork::Game_Over_Pause_Ads_opt_2);
    op("Game_Over_Pause_Ads_opt_3", &AdNetwork::Game_Over_Pause_Ads_opt_3);
    op("Show_Cross_Promo", &AdNetwork::Show_Cross_Promo);
}
