/*
 * Simulates an ad SDK on top of AdSimulator, which decides whether an ad is ready and records each
 * show. Events reach listeners by three ways: the callback of a finished show, named commands
 * registered at start-up, and a delayed availability report after init(). Each way needs an
 * IronSourceEvents component in the scene at the moment of delivery. The events themselves are
 * static, so listeners can subscribe before that component exists, and the reset hook clears them
 * together with the agent.
 */
#include "engine/packages/IronSource.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/packages/AdSimulator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/System.h"

namespace engine::ironsource {
namespace {
using ads::AdSimulator;
using ads::EventArgs;
using ads::Format;
using ads::Service;

// The placement a show without a name plays, and the reward name the simulated
// placements pay (the dashboard's name of each placement's reward).
constexpr const char* kDefaultPlacement = "DefaultRewardedVideo";

// Presence is tested at delivery, not when a show starts or a command is registered. The types in
// A are deduced from the event and from the arguments alike, so an argument must have exactly the
// event's type.
template <class... A>
void dispatch(Event<A...>& event, A... args) {
    if (!IronSourceEvents::present()) {
        Log::info("[ironSource] no event dispatcher in the scene; the event is lost");
        return;
    }
    event.raise(args...);
}

// Fills in what the command leaves out: no arguments give code 509 with "No ads to show", "510"
// alone keeps 510 with that same text, and "510 Show failed" sets both. A first word that is not a
// number fails and explains itself in why.
bool parseError(const EventArgs& args, IronSourceError& e, std::string& why) {
    e = {};
    if (!args.empty() && !ads::parseInt(args[0], e.code)) {
        why = "an ironSource error is: CODE [MESSAGE], and '" + args[0] + "' is no code";
        return false;
    }
    // The command arrived split into words, so the message is joined again with single spaces.
    for (size_t i = 1; i < args.size(); ++i) e.description += (i > 1 ? " " : "") + args[i];
    if (args.empty()) e.code = 509;
    if (e.description.empty()) e.description = "No ads to show";
    return true;
}

// Takes the accessor rather than the event, which is then looked up when the command runs. The
// returned string is the command's error text, empty on success; arguments are ignored.
template <class... A>
void simple(Format f, const char* name, Event<A...>& (*event)()) {
    AdSimulator::addEvent(Service::IronSource, f, name, [event](const EventArgs&) {
        dispatch(event());
        return std::string();
    });
}
void withError(Format f, const char* name, Event<IronSourceError>& (*event)()) {
    AdSimulator::addEvent(Service::IronSource, f, name, [event](const EventArgs& args) {
        IronSourceError e;
        std::string why;
        // Bad input goes back as the error text before anything is raised, so listeners never see
        // a half-parsed error.
        if (!parseError(args, e, why)) return why;
        dispatch(event(), e);
        return std::string();
    });
}

// Shared by both public overloads. With no video available it only logs: no show is recorded and
// no event is raised.
void showRewarded(const std::string& placement) {
    if (!IronSource::Agent().isRewardedVideoAvailable()) {
        Log::info("[ironSource] showRewardedVideo: no video available");
        return;
    }
    // A watched video raises the reward first and then the close; a skipped one raises only the
    // close. The placement name doubles as the reward name, with an amount of 1, and is captured
    // by copy so the callback does not depend on the caller's string.
    AdSimulator::recordShow(Service::IronSource, Format::Rewarded, placement, [placement](bool watched) {
        if (watched) dispatch(IronSourceEvents::onRewardedVideoAdRewardedEvent(), IronSourcePlacement{placement, placement, 1});
        dispatch(IronSourceEvents::onRewardedVideoAdClosedEvent());
    });
}

// With every format filled, the SDK reports its rewarded video's availability once its
// event receiver exists, as a device does soon after start-up.
bool availabilityDue = false;
// Delivers the availability report that init() asked for, at the end of a frame.
class IronSourceStartup : public System {
public:
    void endFrame() override {
        // The flag stays set while no dispatcher exists, so this report waits for one instead of
        // being lost as in dispatch().
        if (!availabilityDue || !IronSourceEvents::present()) return;
        // Cleared before raising, so a listener that calls init() again can queue another report
        // without having it wiped here.
        availabilityDue = false;
        IronSourceEvents::onRewardedVideoAvailabilityChangedEvent().raise(IronSource::Agent().isRewardedVideoAvailable());
    }
};
REGISTER_SYSTEM(IronSourceStartup);

// The variable exists so that its initializer runs during static initialization and registers the
// commands without any explicit call.
const bool registered = [] {
    using E = IronSourceEvents;
    simple(Format::Interstitial, "loaded", &E::onInterstitialAdReadyEvent);
    withError(Format::Interstitial, "failed", &E::onInterstitialAdLoadFailedEvent);
    simple(Format::Interstitial, "showsucceeded", &E::onInterstitialAdShowSucceededEvent);
    withError(Format::Interstitial, "showfailed", &E::onInterstitialAdShowFailedEvent);
    simple(Format::Interstitial, "clicked", &E::onInterstitialAdClickedEvent);
    simple(Format::Interstitial, "opened", &E::onInterstitialAdOpenedEvent);
    simple(Format::Interstitial, "closed", &E::onInterstitialAdClosedEvent);
    simple(Format::Rewarded, "opened", &E::onRewardedVideoAdOpenedEvent);
    simple(Format::Rewarded, "closed", &E::onRewardedVideoAdClosedEvent);
    AdSimulator::addEvent(Service::IronSource, Format::Rewarded, "availability", [](const EventArgs& args) {
        // Only the exact words are taken; "availability yes" returns the usage text and raises
        // nothing.
        if (args.size() != 1 || (args[0] != "true" && args[0] != "false"))
            return std::string("availability takes true or false");
        dispatch(E::onRewardedVideoAvailabilityChangedEvent(), args[0] == "true");
        return std::string();
    });
    simple(Format::Rewarded, "started", &E::onRewardedVideoAdStartedEvent);
    simple(Format::Rewarded, "ended", &E::onRewardedVideoAdEndedEvent);
    AdSimulator::addEvent(Service::IronSource, Format::Rewarded, "rewarded", [](const EventArgs& args) {
        IronSourcePlacement p;
        // The count is tested first, which keeps args[1] in range; parseInt then writes the amount
        // straight into the placement.
        if (args.size() != 2 || !ads::parseInt(args[1], p.rewardAmount))
            return std::string("an ironSource reward is: rewarded NAME AMOUNT");
        // "rewarded Coins 50" gives a placement and a reward both named Coins, with amount 50.
        p.placementName = p.rewardName = args[0];
        dispatch(E::onRewardedVideoAdRewardedEvent(), p);
        return std::string();
    });
    withError(Format::Rewarded, "showfailed", &E::onRewardedVideoAdShowFailedEvent);
    simple(Format::Banner, "loaded", &E::onBannerAdLoadedEvent);
    withError(Format::Banner, "failed", &E::onBannerAdLoadFailedEvent);
    simple(Format::Banner, "clicked", &E::onBannerAdClickedEvent);
    // Drops the pending report, the agent's state and the listeners together, so that nothing from
    // one run reaches the next.
    AdSimulator::addReset([] {
        availabilityDue = false;
        IronSource::Agent().reset();
        IronSourceEvents::clearAll();
    });
    return true;
}();
}  // namespace

// Callers must keep the reference: a copy would have load counts and a banner flag of its own.
IronSource& IronSource::Agent() {
    static IronSource agent;
    return agent;
}

void IronSource::init(const std::string& appKey) {
    appKey_ = appKey;
    // The report is only queued, since the dispatcher may not be in the scene yet. Calling init()
    // again queues another one.
    if (AdSimulator::fillsAll()) availabilityDue = true;
}
void IronSource::validateIntegration() { Log::info("[ironSource] integration check: simulated SDK, nothing missing"); }
// Loading only counts the call; size and position are ignored and no event follows. The loaded and
// failed events come from the commands registered above.
void IronSource::loadBanner(IronSourceBannerSize, IronSourceBannerPosition) { ++bannerLoads_; }
void IronSource::displayBanner() {
    bannerShown_ = true;
    // Each call records a show, even if the banner is already displayed.
    AdSimulator::recordShow(Service::IronSource, Format::Banner);
}
void IronSource::hideBanner() { bannerShown_ = false; }
void IronSource::loadInterstitial() { ++interstitialLoads_; }
// Readiness is the simulator's answer and does not depend on interstitialLoads_.
bool IronSource::isInterstitialReady() const { return AdSimulator::isReady(Service::IronSource, Format::Interstitial); }
void IronSource::showInterstitial() {
    if (!isInterstitialReady()) {
        Log::info("[ironSource] showInterstitial: no interstitial ready");
        return;
    }
    // The watched flag is ignored, as an interstitial pays no reward; the close is raised either
    // way.
    AdSimulator::recordShow(Service::IronSource, Format::Interstitial, {},
                            [](bool) { dispatch(IronSourceEvents::onInterstitialAdClosedEvent()); });
}
bool IronSource::isRewardedVideoAvailable() const { return AdSimulator::isReady(Service::IronSource, Format::Rewarded); }
void IronSource::showRewardedVideo() { showRewarded(kDefaultPlacement); }
void IronSource::showRewardedVideo(const std::string& placementName) { showRewarded(placementName); }
// Recorded without a callback, so closing the offer wall raises no event.
void IronSource::showOfferwall() { AdSimulator::recordShow(Service::IronSource, Format::Default, "offerwall"); }

// Assigning a fresh object returns each field to its default while references from Agent() stay
// valid.
void IronSource::reset() { *this = IronSource(); }

// Keeps the dispatcher through scene changes; otherwise present() would turn false once its scene
// is unloaded and later events would be dropped.
void IronSourceEvents::awake() { GameObject::dontDestroyOnLoad(gameObject()); }

// Defines one accessor around a function-local static, created on first use and shared by all
// components. With no type after the name it yields Event<>.
#define TD_IRON_EVENT(NAME, ...)                \
    Event<__VA_ARGS__>& IronSourceEvents::NAME() { \
        static Event<__VA_ARGS__> e;            \
        return e;                               \
    }
TD_IRON_EVENT(onInterstitialAdReadyEvent)
TD_IRON_EVENT(onInterstitialAdLoadFailedEvent, IronSourceError)
TD_IRON_EVENT(onInterstitialAdShowSucceededEvent)
TD_IRON_EVENT(onInterstitialAdShowFailedEvent, IronSourceError)
TD_IRON_EVENT(onInterstitialAdClickedEvent)
TD_IRON_EVENT(onInterstitialAdOpenedEvent)
TD_IRON_EVENT(onInterstitialAdClosedEvent)
TD_IRON_EVENT(onRewardedVideoAdOpenedEvent)
TD_IRON_EVENT(onRewardedVideoAdClosedEvent)
TD_IRON_EVENT(onRewardedVideoAvailabilityChangedEvent, bool)
TD_IRON_EVENT(onRewardedVideoAdStartedEvent)
TD_IRON_EVENT(onRewardedVideoAdEndedEvent)
TD_IRON_EVENT(onRewardedVideoAdRewardedEvent, IronSourcePlacement)
TD_IRON_EVENT(onRewardedVideoAdShowFailedEvent, IronSourceError)
TD_IRON_EVENT(onBannerAdLoadedEvent)
TD_IRON_EVENT(onBannerAdLoadFailedEvent, IronSourceError)
TD_IRON_EVENT(onBannerAdClickedEvent)
#undef TD_IRON_EVENT

bool IronSourceEvents::present() { return Runtime::exists() && Runtime::current().findObjectOfType<IronSourceEvents>(); }

// Lists the events by hand: one newly defined with TD_IRON_EVENT must be added here too, or its
// listeners survive a reset.
void IronSourceEvents::clearAll() {
    onInterstitialAdReadyEvent().clear();
    onInterstitialAdLoadFailedEvent().clear();
    onInterstitialAdShowSucceededEvent().clear();
    onInterstitialAdShowFailedEvent().clear();
    onInterstitialAdClickedEvent().clear();
    onInterstitialAdOpenedEvent().clear();
    onInterstitialAdClosedEvent().clear();
    onRewardedVideoAdOpenedEvent().clear();
    onRewardedVideoAdClosedEvent().clear();
    onRewardedVideoAvailabilityChangedEvent().clear();
    onRewardedVideoAdStartedEvent().clear();
    onRewardedVideoAdEndedEvent().clear();
    onRewardedVideoAdRewardedEvent().clear();
    onRewardedVideoAdShowFailedEvent().clear();
    onBannerAdLoadedEvent().clear();
    onBannerAdLoadFailedEvent().clear();
    onBannerAdClickedEvent().clear();
}

}  // namespace engine::ironsource

// Registered under the bare name, without the namespace, and with no fields, as the component
// holds no data of its own.
REGISTER_CLASS_AS(engine::ironsource::IronSourceEvents, engine::Component, "IronSourceEvents") {}
