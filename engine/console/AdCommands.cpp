// The console's words for the simulated platform services: `ad` (readiness and events of
// the simulated ad SDKs), `http serve` (canned answers of the HTTP layer), `installed` (the
// device's installed packages), and the expressions `shown` (the ads shown) and `events`
// (the analytics events sent). Each file starts with none of them set.
#include <fstream>
#include <sstream>

#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ExpressionEvaluator.h"
#include "engine/console/ScriptError.h"
#include "engine/packages/AdSimulator.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Http.h"
#include "engine/platform/PackageManager.h"

namespace engine {
namespace {
// Puts a newline between lines but none after the last, so {"a", "b"} becomes "a\nb" and an empty
// list becomes an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// Pairs a value with the wording that stands for it in reports: a failed expectation names its
// right-hand side by `text`, not by the value alone.
Operand text(std::string value, std::string shown) {
    Operand op;
    op.value = std::move(value);
    op.text = std::move(shown);
    return op;
}

// Checks each word before it reads the next one, so the error names the first wrong word on the
// line. The service and format names must parse before either form of the command touches the
// simulator.
void adCommand(CommandInterpreter&, TokenStream& in) {
    const std::string service = in.name("an ad service (admob, ironsource, fan, vidnet)");
    const auto s = ads::parseService(service);
    if (!s) throw ScriptError::malformed("no simulated ad service '" + service + "' (admob, ironsource, fan, vidnet)");
    const std::string format = in.name("an ad format (banner, interstitial, rewarded, default)");
    const auto f = ads::parseFormat(format);
    if (!f) throw ScriptError::malformed("no ad format '" + format + "' (banner, interstitial, rewarded, default)");
    const std::string what = in.name("ready, notready or deliver");
    if (what == "ready" || what == "notready") {
        in.expectEnd();
        // The end of the line has been checked by now, so `ready` with trailing words changes
        // nothing. Only the two words tested above get here, so anything but "ready" means not
        // ready.
        ads::AdSimulator::setReady(*s, *f, what == "ready");
        return;
    }
    if (what != "deliver") throw ScriptError::malformed("expected ready, notready or deliver, found '" + what + "'");
    const std::string event = in.name("the event to deliver");
    // Everything left on the line becomes an argument, taken as plain token text; an event without
    // arguments gets an empty list.
    ads::EventArgs args;
    while (!in.atEnd()) args.push_back(in.next("an event argument").text);
    // An empty string means the event was delivered. Any other result is the reason it was not,
    // and it becomes the text of the error.
    const std::string why = ads::AdSimulator::deliver(*s, *f, event, args);
    if (!why.empty()) throw ScriptError::malformed(why);
}

void httpCommand(CommandInterpreter& ci, TokenStream& in) {
    in.expectWord("serve");
    const std::string url = in.name("the URL to serve (or *)");
    HttpAnswer answer;
    if (in.peekWord("fail")) {
        in.next("fail");
        answer.fail = true;
    } else if (in.peekWord("status")) {
        in.next("status");
        answer.status = in.integer("the HTTP status");
        // Both ends are allowed: 100 and 599 pass, while 99 and 600 are refused.
        if (answer.status < 100 || answer.status > 599) throw ScriptError::malformed("an HTTP status is 100 to 599");
    } else {
        const std::string file = in.name("a file, status N or fail");
        // The file is looked up from the script's folder rather than the working directory, and
        // opened as binary so that its bytes are served without newline translation.
        std::ifstream f(ci.scriptDir() / file, std::ios::binary);
        if (!f) throw ScriptError::malformed("cannot read '" + (ci.scriptDir() / file).string() + "' to serve");
        std::ostringstream bytes;
        bytes << f.rdbuf();
        answer.body = bytes.str();
    }
    // Checked before the answer is installed, so a line with extra words leaves the served answers
    // as they were.
    in.expectEnd();
    Http::serve(url, std::move(answer));
}

// The lambda runs while this constant is initialized, which is what puts the words into the
// registry; the value `true` exists only to give the initializer a result.
const bool registered = [] {
    // Simulator, served answers, package list and sent events are cleared together, since state
    // left in one of them would carry over into the next file's expectations.
    ConsoleRegistry::addReset([] {
        ads::AdSimulator::reset();
        Http::clearServed();
        PackageManager::setInstalled({});
        Analytics::reset();
    });
    ConsoleRegistry::addCommand("ad", adCommand);
    ConsoleRegistry::addCommand("http", httpCommand);
    ConsoleRegistry::addCommand("installed", [](CommandInterpreter&, TokenStream& in) {
        // The names given replace the whole list rather than add to it, so `installed` with no
        // names leaves the device with no packages.
        std::vector<std::string> packages;
        while (!in.atEnd()) packages.push_back(in.name("a package id"));
        PackageManager::setInstalled(std::move(packages));
    });
    ConsoleRegistry::addExpression("shown", [](ExpressionEvaluator&, TokenStream&) {
        return text(joined(ads::AdSimulator::shown()), "shown");
    });
    ConsoleRegistry::addExpression("events", [](ExpressionEvaluator&, TokenStream&) {
        return text(joined(Analytics::sent()), "events");
    });
    return true;
}();
}  // namespace
}  // namespace engine
