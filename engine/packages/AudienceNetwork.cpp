/*
 * Answers the Audience Network calls from the ad simulator and logs the events delivered to it.
 * All load calls share one counter and change no readiness; showing asks the simulator first and
 * then records the ad. No result comes back to the caller, as shows pass no close callback and the
 * event sinks only write a log line.
 */
#include "engine/packages/AudienceNetwork.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/packages/AdSimulator.h"

namespace engine::fan {
namespace {
using ads::AdSimulator;
using ads::EventArgs;
using ads::Format;
using ads::Service;

int& loadCount() {
    static int n = 0;
    return n;
}

// The components only report their callbacks; the game listens to none of them.
void traced(Format f, const char* event, const char* line) {
    // The sink keeps the bare `line` pointer for the life of the process, so pass string literals,
    // not text from a temporary string. These sinks ignore their arguments, so none are rejected.
    AdSimulator::addEvent(Service::Fan, f, event, [line](const EventArgs&) {
        Log::info(line);
        return std::string();
    });
}

// Runs during static initialisation, and the order of the calls is the order in which the
// simulator lists the events.
const bool registered = [] {
    traced(Format::Banner, "loaded", "[Audience Network] banner loaded");
    traced(Format::Banner, "failed", "[Audience Network] banner failed to load");
    traced(Format::Interstitial, "loaded", "[Audience Network] interstitial loaded");
    traced(Format::Interstitial, "failed", "[Audience Network] interstitial failed to load");
    traced(Format::Interstitial, "clicked", "[Audience Network] interstitial clicked");
    traced(Format::Interstitial, "closed", "[Audience Network] interstitial closed");
    traced(Format::Rewarded, "loaded", "[Audience Network] rewarded video loaded");
    traced(Format::Rewarded, "failed", "[Audience Network] rewarded video failed to load");
    traced(Format::Rewarded, "closed", "[Audience Network] rewarded video closed");
    traced(Format::Rewarded, "rewarded", "[Audience Network] rewarded video completed");
    // The load count is the only state kept here, so it is all a reset has to clear.
    AdSimulator::addReset([] { loadCount() = 0; });
    return true;
}();
}  // namespace

void AudienceNetwork::loadBanner() { ++loadCount(); }
void AudienceNetwork::loadInterstitial() { ++loadCount(); }
bool AudienceNetwork::isInterstitialLoaded() { return AdSimulator::isReady(Service::Fan, Format::Interstitial); }
void AudienceNetwork::showInterstitial() {
    // Does nothing when not ready, without a log line. Showing does not use the ad up: readiness
    // stays until the simulator changes it.
    if (isInterstitialLoaded()) AdSimulator::recordShow(Service::Fan, Format::Interstitial);
}
void AudienceNetwork::loadRewardedVideo() { ++loadCount(); }
bool AudienceNetwork::isRewardedVideoLoaded() { return AdSimulator::isReady(Service::Fan, Format::Rewarded); }
void AudienceNetwork::showRewardedVideo() {
    if (isRewardedVideoLoaded()) AdSimulator::recordShow(Service::Fan, Format::Rewarded);
}
int AudienceNetwork::loads() { return loadCount(); }

}  // namespace engine::fan
