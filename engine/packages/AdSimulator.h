// The simulated ad services shared by the four SDK stand-ins (AdMob, ironSource, Audience
// Network, Vidnet): per service and format a readiness that tests and the console set, the
// record of every ad shown, and event delivery. A format is ready (loaded, available)
// exactly while it is set ready; delivering an event never changes that. The SDKs register
// the events each of their formats can raise; `deliver` raises one by name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

enum class Service { AdMob, IronSource, Fan, Vidnet };
enum class Format { Banner, Interstitial, Rewarded, Default };

// Console names: admob, ironsource, fan, vidnet; banner, interstitial, rewarded, default.
[[nodiscard]] const char* serviceName(Service s);
[[nodiscard]] const char* formatName(Format f);
[[nodiscard]] std::optional<Service> parseService(const std::string& name);
[[nodiscard]] std::optional<Format> parseFormat(const std::string& name);

// The words after the event's name (`failed 3 "no fill"` gives {"3", "no fill"}).
using EventArgs = std::vector<std::string>;
// Raises one SDK event; returns what is wrong with the arguments, or "" when it was raised.
using EventSink = std::function<std::string(const EventArgs&)>;

class AdSimulator {
public:
    [[nodiscard]] static bool isReady(Service s, Format f);
    static void setReady(Service s, Format f, bool ready);
    // Every format not set otherwise counts as ready: for a player in a window, who has no
    // console to set readiness with. Off after reset().
    static void setFillAll(bool on);
    [[nodiscard]] static bool fillsAll();

    // An ad the SDK shows: recorded as "service format [placement]" and, when a window
    // draws ads, shown on screen; `onClose(watchedToEnd)` runs when that panel closes.
    static void recordShow(Service s, Format f, const std::string& placement = {},
                           std::function<void(bool watchedToEnd)> onClose = {});
    [[nodiscard]] static const std::vector<std::string>& shown();

    static bool addEvent(Service s, Format f, const std::string& event, EventSink sink);
    // The event names a service and format can raise, in registration order.
    [[nodiscard]] static std::vector<std::string> events(Service s, Format f);
    // "" when raised; otherwise why not (no such event for that service and format, or
    // arguments it cannot take).
    static std::string deliver(Service s, Format f, const std::string& event, const EventArgs& args);

    // SDK state back to a fresh launch: readiness off, nothing shown, every SDK's own reset.
    static bool addReset(std::function<void()> reset);
    static void reset();
};

// Argument helpers for event sinks.
[[nodiscard]] bool parseInt(const std::string& text, int& out);
[[nodiscard]] bool parseNumber(const std::string& text, double& out);

}  // namespace engine::ads
