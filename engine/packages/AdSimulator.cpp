#include "engine/packages/AdSimulator.h"

#include <charconv>
#include <map>
#include <tuple>

#include "engine/packages/AdOverlay.h"

namespace engine::ads {
namespace {
struct Events {
    std::vector<std::pair<std::string, EventSink>> list;
};
struct State {
    std::map<std::pair<Service, Format>, bool> ready;
    std::vector<std::string> shown;
    std::map<std::pair<Service, Format>, Events> events;
    std::vector<std::function<void()>> resets;
    bool fillAll = false;
};
// Built on first use, because other files register their events during static initialisation,
// possibly before this file's own statics.
State& state() {
    static State s;
    return s;
}
// These tables serve both directions, name to value and back; a value without a row prints as "?"
// and cannot be parsed.
constexpr std::pair<Service, const char*> kServices[] = {
    {Service::AdMob, "admob"}, {Service::IronSource, "ironsource"}, {Service::Fan, "fan"}, {Service::Vidnet, "vidnet"}};
constexpr std::pair<Format, const char*> kFormats[] = {{Format::Banner, "banner"},
                                                       {Format::Interstitial, "interstitial"},
                                                       {Format::Rewarded, "rewarded"},
                                                       {Format::Default, "default"}};
}  // namespace

const char* serviceName(Service s) {
    for (auto [v, n] : kServices)
        if (v == s) return n;
    return "?";
}
const char* formatName(Format f) {
    for (auto [v, n] : kFormats)
        if (v == f) return n;
    return "?";
}
std::optional<Service> parseService(const std::string& name) {
    for (auto [v, n] : kServices)
        if (name == n) return v;
    return std::nullopt;
}
std::optional<Format> parseFormat(const std::string& name) {
    for (auto [v, n] : kFormats)
        if (name == n) return v;
    return std::nullopt;
}

// An explicit setting wins over fillAll, so a format set to not ready stays so even while
// everything else fills.
bool AdSimulator::isReady(Service s, Format f) {
    auto it = state().ready.find({s, f});
    return it != state().ready.end() ? it->second : state().fillAll;
}

void AdSimulator::setReady(Service s, Format f, bool ready) { state().ready[{s, f}] = ready; }
void AdSimulator::setFillAll(bool on) { state().fillAll = on; }
bool AdSimulator::fillsAll() { return state().fillAll; }

void AdSimulator::recordShow(Service s, Format f, const std::string& placement, std::function<void(bool)> onClose) {
    std::string line = std::string(serviceName(s)) + " " + formatName(f);
    if (!placement.empty()) line += " " + placement;
    state().shown.push_back(line);
    // Banners open no panel, and neither does any format while overlays are disabled; `onClose` is
    // then dropped without being called.
    if (AdOverlay::enabled() && f != Format::Banner) AdOverlay::open(line, std::move(onClose));
}

const std::vector<std::string>& AdSimulator::shown() { return state().shown; }

// A repeated name is kept and listed, but `deliver` stops at the first match.
bool AdSimulator::addEvent(Service s, Format f, const std::string& event, EventSink sink) {
    state().events[{s, f}].list.emplace_back(event, std::move(sink));
    return true;
}

std::vector<std::string> AdSimulator::events(Service s, Format f) {
    std::vector<std::string> out;
    auto it = state().events.find({s, f});
    if (it != state().events.end())
        for (auto& [name, sink] : it->second.list) out.push_back(name);
    return out;
}

std::string AdSimulator::deliver(Service s, Format f, const std::string& event, const EventArgs& args) {
    auto it = state().events.find({s, f});
    if (it != state().events.end())
        for (auto& [name, sink] : it->second.list)
            if (name == event) return sink(args);
    // An unknown name gets an answer such as "the simulated fan banner has no event 'x' (it has:
    // loaded, failed)".
    std::string known;
    for (const std::string& n : events(s, f)) known += (known.empty() ? "" : ", ") + n;
    return std::string("the simulated ") + serviceName(s) + " " + formatName(f) + " has no event '" + event + "'" +
           (known.empty() ? " (it raises none)" : " (it has: " + known + ")");
}

bool AdSimulator::addReset(std::function<void()> reset) {
    state().resets.push_back(std::move(reset));
    return true;
}

// Sinks and hooks stay, since they are registered only once per process. The overlay is reset
// first, which discards its pending callback before the SDKs clear their own state.
void AdSimulator::reset() {
    state().ready.clear();
    state().shown.clear();
    state().fillAll = false;
    AdOverlay::reset();
    for (auto& r : state().resets) r();
}

// The whole text must be an integer: "", "+3" and "12a" fail. `out` may change even on failure, as
// "12a" leaves 12 in it, so use it only after true.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Follows the same whole-text rule and takes exponents, so "1e3" gives 1000; the decimal separator
// is a point in every locale.
bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace engine::ads
