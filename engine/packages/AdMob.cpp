/*
 * Turns simulated AdMob events into callbacks on the ad objects, and answers those objects' load
 * and show calls from the shared simulator. Banners and interstitials list themselves while they
 * live, and the rewarded video is one static object with a list of its own. During static
 * initialisation the file registers one sink per event; a delivered event then finds its sink by
 * name and is raised on the listed objects. Loading only counts requests and keeps their data, so
 * readiness changes through the simulator alone.
 */
#include "engine/packages/AdMob.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/packages/AdSimulator.h"

namespace engine::admob {
namespace {
using ads::AdSimulator;
using ads::EventArgs;
using ads::Format;
using ads::Service;

std::string& initialisedId() {
    static std::string id;
    return id;
}
// Non-owning pointers, entered by the constructor and taken out by the destructor. As a
// function-local static, the list exists on first use, whatever the order of static
// initialisation.
std::vector<BannerView*>& banners() {
    static std::vector<BannerView*> v;
    return v;
}
std::vector<InterstitialAd*>& interstitials() {
    static std::vector<InterstitialAd*> v;
    return v;
}

// `failed [CODE] [MESSAGE]`: AdMob reports the message; a code alone becomes one.
std::string message(const EventArgs& args) {
    // {"3", "no", "fill"} gives "no fill", {"3"} gives "Error code 3" and no arguments give "No
    // fill". A first word such as "3x" is not a whole integer, so it stays part of the message.
    int code = 0;
    const bool coded = !args.empty() && ads::parseInt(args[0], code);
    std::string m;
    for (size_t i = coded ? 1 : 0; i < args.size(); ++i) m += (m.empty() ? "" : " ") + args[i];
    if (!m.empty()) return m;
    return coded ? "Error code " + args[0] : "No fill";
}

// The events every AdMob ad object raises (AdEvents), delivered to each live object of its format.
template <class Ad>
void addCommonEvents(Format f, std::vector<Ad*>& (*live)()) {
    // `live` is called at each delivery, so objects made after registration are reached too. The
    // loop runs over a copy because a handler may create an ad, which would grow the real list;
    // that new ad misses the current event.
    auto each = [live](auto raise) {
        for (Ad* ad : std::vector<Ad*>(live())) raise(*ad);
    };
    AdSimulator::addEvent(Service::AdMob, f, "loaded", [each](const EventArgs&) {
        each([](Ad& a) { a.OnAdLoaded.raise(); });
        return std::string();
    });
    AdSimulator::addEvent(Service::AdMob, f, "failed", [each](const EventArgs& args) {
        const std::string m = message(args);
        each([&](Ad& a) { a.OnAdFailedToLoad.raise(m); });
        return std::string();
    });
    AdSimulator::addEvent(Service::AdMob, f, "opened", [each](const EventArgs&) {
        each([](Ad& a) { a.OnAdOpening.raise(); });
        return std::string();
    });
    AdSimulator::addEvent(Service::AdMob, f, "closed", [each](const EventArgs&) {
        each([](Ad& a) { a.OnAdClosed.raise(); });
        return std::string();
    });
    AdSimulator::addEvent(Service::AdMob, f, "leaving", [each](const EventArgs&) {
        each([](Ad& a) { a.OnAdLeavingApplication.raise(); });
        return std::string();
    });
}

// A list of one, so that the rewarded video can share addCommonEvents with the formats that have
// many objects.
std::vector<RewardBasedVideoAd*>& rewardedList() {
    static std::vector<RewardBasedVideoAd*> v{&RewardBasedVideoAd::Instance()};
    return v;
}

// The value is unused; initialising it runs the registrations before any event can be delivered.
const bool registered = [] {
    addCommonEvents<BannerView>(Format::Banner, banners);
    addCommonEvents<InterstitialAd>(Format::Interstitial, interstitials);
    addCommonEvents<RewardBasedVideoAd>(Format::Rewarded, rewardedList);
    AdSimulator::addEvent(Service::AdMob, Format::Rewarded, "started", [](const EventArgs&) {
        RewardBasedVideoAd::Instance().OnAdStarted.raise();
        return std::string();
    });
    // `rewarded 5 coins` raises Amount 5 and Type "coins". A wrong word count or an amount that is
    // not wholly a number returns the usage text and raises nothing.
    AdSimulator::addEvent(Service::AdMob, Format::Rewarded, "rewarded", [](const EventArgs& args) {
        Reward r;
        if (args.size() != 2 || !ads::parseNumber(args[0], r.Amount))
            return std::string("an AdMob reward is: rewarded AMOUNT TYPE");
        r.Type = args[1];
        RewardBasedVideoAd::Instance().OnAdRewarded.raise(r);
        return std::string();
    });
    // Banners and interstitials belong to their creators, so a reset leaves them listed with their
    // counts as they are.
    AdSimulator::addReset([] {
        initialisedId().clear();
        RewardBasedVideoAd::Instance().reset();
    });
    return true;
}();
}  // namespace

void MobileAds::Initialize(const std::string& appId) { initialisedId() = appId; }
const std::string& MobileAds::appId() { return initialisedId(); }

BannerView::BannerView(std::string adUnitId, AdSize, AdPosition) : adUnitId_(std::move(adUnitId)) {
    banners().push_back(this);
}
// Without this, the next delivered event would be raised on a destroyed banner.
BannerView::~BannerView() { std::erase(banners(), this); }
void BannerView::LoadAd(const AdRequest&) { ++loads_; }
// Needs no readiness, and each call adds a record, even when the banner is already visible.
void BannerView::Show() {
    visible_ = true;
    AdSimulator::recordShow(Service::AdMob, Format::Banner);
}
void BannerView::Hide() { visible_ = false; }

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {
    interstitials().push_back(this);
}
InterstitialAd::~InterstitialAd() { std::erase(interstitials(), this); }
void InterstitialAd::LoadAd(const AdRequest& request) {
    ++loads_;
    last_ = request;
}
bool InterstitialAd::IsLoaded() const { return AdSimulator::isReady(Service::AdMob, Format::Interstitial); }
void InterstitialAd::Show() {
    if (!IsLoaded()) {
        Log::info("[AdMob] interstitial: nothing loaded to show");
        return;
    }
    // The panel can outlast this ad, so the callback looks for the pointer in the live list before
    // touching the object. With overlays disabled the callback does not run, and OnAdClosed comes
    // only from a delivered `closed` event.
    AdSimulator::recordShow(Service::AdMob, Format::Interstitial, {}, [this](bool) {
        if (std::find(interstitials().begin(), interstitials().end(), this) != interstitials().end()) OnAdClosed.raise();
    });
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd ad;
    return ad;
}
void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    ++loads_;
    last_ = request;
    adUnitId_ = adUnitId;
}
bool RewardBasedVideoAd::IsLoaded() const { return AdSimulator::isReady(Service::AdMob, Format::Rewarded); }
void RewardBasedVideoAd::Show() {
    if (!IsLoaded()) {
        Log::info("[AdMob] rewarded video: nothing loaded to show");
        return;
    }
    // The reward, one "coins", is raised before the close event, and only when the panel ran its
    // full time. The object is static, so no liveness check is needed.
    AdSimulator::recordShow(Service::AdMob, Format::Rewarded, {}, [this](bool watched) {
        if (watched) OnAdRewarded.raise(Reward{"coins", 1});
        OnAdClosed.raise();
    });
}
// The object outlives every reset, so its events are cleared one by one; an event added to the
// class needs its line here.
void RewardBasedVideoAd::reset() {
    loads_ = 0;
    adUnitId_.clear();
    last_ = {};
    OnAdLoaded.clear();
    OnAdFailedToLoad.clear();
    OnAdOpening.clear();
    OnAdStarted.clear();
    OnAdRewarded.clear();
    OnAdClosed.clear();
    OnAdLeavingApplication.clear();
}

}  // namespace engine::admob
