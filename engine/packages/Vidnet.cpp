/*
 * Runs ad shows against the simulator and routes each outcome back to the callback given to Show.
 * Show parks the callback in a map keyed by format; the simulator's "result" event or the closing
 * of the recorded show, whichever comes first, takes it out through finish. The event handlers
 * register themselves during static initialization.
 */
#include "engine/packages/Vidnet.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/packages/AdSimulator.h"

namespace engine::vidnet {
namespace {
using ads::AdSimulator;
using ads::EventArgs;
using ads::Format;
using ads::Service;

Format formatOf(const std::string& placement) {
    return placement == Advertisement::kRewardedPlacement ? Format::Rewarded : Format::Default;
}

// The callback of the last show of each placement, waiting for its result.
std::map<Format, std::function<void(ShowResult)>>& waiting() {
    static std::map<Format, std::function<void(ShowResult)>> w;
    return w;
}

void finish(Format f, ShowResult r) {
    auto it = waiting().find(f);
    if (it == waiting().end()) {
        Log::info("[Vidnet] no show is waiting for a result");
        return;
    }
    // Taken out of the map before the call, so a callback that shows the same placement again
    // keeps its new entry.
    auto callback = std::move(it->second);
    waiting().erase(it);
    if (callback) callback(r);
}

const bool registered = [] {
    for (Format f : {Format::Default, Format::Rewarded}) {
        // The reply is empty when the argument names a result, even if no show was waiting;
        // otherwise it explains the accepted words.
        AdSimulator::addEvent(Service::Vidnet, f, "result", [f](const EventArgs& args) {
            static const std::pair<const char*, ShowResult> names[] = {
                {"Failed", ShowResult::Failed}, {"Skipped", ShowResult::Skipped}, {"Finished", ShowResult::Finished}};
            for (auto [n, r] : names)
                if (args.size() == 1 && args[0] == n) {
                    finish(f, r);
                    return std::string();
                }
            return std::string("a Vidnet result is Failed, Skipped or Finished");
        });
    }
    AdSimulator::addReset([] { waiting().clear(); });
    return true;
}();
}  // namespace

bool Advertisement::IsReady(const std::string& placement) {
    return AdSimulator::isReady(Service::Vidnet, formatOf(placement));
}

// A show that is not ready drops its callback uncalled. A second show before the first result
// replaces the waiting callback.
void Advertisement::Show(const std::string& placement, ShowOptions options) {
    const Format f = formatOf(placement);
    if (!IsReady(placement)) {
        Log::info("[Vidnet] placement " + (placement.empty() ? std::string("default") : placement) + " is not ready");
        return;
    }
    waiting()[f] = std::move(options.resultCallback);
    AdSimulator::recordShow(Service::Vidnet, f, f == Format::Rewarded ? placement : std::string(), [f](bool watched) {
        if (waiting().count(f)) finish(f, watched ? ShowResult::Finished : ShowResult::Skipped);
    });
}

}  // namespace engine::vidnet
