/*
 * Registers the options shared by the subcommands on a CLI11 command and turns the parsed values
 * into the options a game host is built from. The checks run during the parse: each returns an
 * empty string to accept the text, or a message to refuse it. Accepted values land in the fields
 * of the CommonOptions object, where hostOptions() reads them, so addTo() comes before the parse
 * and hostOptions() after it.
 */
#include "CommonOptions.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Printable.h"
#include "engine/scene/Runtime.h"

namespace {
// The whole text must be the number: from_chars stops at the first character it cannot take.
template <class T>
bool wholeText(const std::string& text, T& v) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Both tests are needed: "1.5s" converts without an error but leaves end at the s, while an
    // empty text or a number out of T's range sets ec.
    return ec == std::errc() && end == text.data() + text.size();
}

// CLI11's own checks print the whole double range (and let a NaN through); say what is wanted.
const CLI::Validator kFrameTime(
    [](std::string& text) -> std::string {
        double v = 0;
        // from_chars reads "nan" as a valid double, and both comparisons are false for it, so it
        // falls through to the message.
        if (wholeText(text, v) && v >= engine::Clock::kShortestFrameTime && v <= engine::Clock::kLongestFrameTime)
            return {};
        return "must be a number of seconds from " + engine::formatNumber(engine::Clock::kShortestFrameTime) +
               " to " + engine::formatNumber(engine::Clock::kLongestFrameTime) + ", not '" + engine::printable(text) +
               "'";
    },
    "SECONDS");

// CLI11 reads "-1" into an unsigned number as its wrap-around, 18446744073709551615.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        uint64_t v = 0;
        if (!text.empty() && text[0] != '-' && text[0] != '+' && wholeText(text, v)) return {};
        return "must be a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not '" +
               engine::printable(text) + "'";
    },
    "N");
}  // namespace

const CLI::Validator kRunSeconds(
    [](std::string& text) -> std::string {
        double v = 0;
        if (wholeText(text, v) && v >= 0 && v <= kLongestRunSeconds) return {};
        return "must be a number of seconds from 0 to " + engine::formatNumber(kLongestRunSeconds) + ", not '" +
               engine::printable(text) + "'";
    },
    "SECONDS");

// CLI11 keeps references to these fields, so this object must stay in place until the parse is
// over.
void CommonOptions::addTo(CLI::App& command, const std::string& dataDirDefault) {
    command.add_option("--data-dir", dataDir, "Folder for preferences and caches (default: " + dataDirDefault + ")");
    // The default here is help text: contentDir itself stays empty when the option is absent.
    command.add_option("--content-dir", contentDir, "Folder of scenes and the build list")
        ->default_str(engine::GameHost::defaultContentDir().string());
    command.add_option("--platform", platform, "Platform the game reports")
        ->check(CLI::IsMember({"android", "ios", "desktop"}))
        ->capture_default_str();
    command.add_option("--dt", frameTime, "Headless unscaled frame time in seconds")
        ->check(kFrameTime)
        ->capture_default_str();
    command.add_option("--seed", seed, "Seed of the game's random numbers")->check(kSeed)->capture_default_str();
    command.add_option("--log-level", logLevel, "Log lines from this level up are echoed to stderr")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->capture_default_str();
}

engine::GameHostOptions CommonOptions::hostOptions() const {
    engine::LogKind level = engine::LogKind::Warning;
    engine::Log::parseLevel(logLevel, level);
    engine::Log::setEchoLevel(level);
    engine::GameHostOptions o;
    o.dataDir = dataDir;
    o.contentDir = contentDir;
    o.frameTime = frameTime;
    o.seed = seed;
    engine::Application::parsePlatform(platform, o.platform);
    return o;
}

// "WIDTHxHEIGHT", each at least 64 pixels.
const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        // The last %c catches anything after the height: "1280x720" converts three values,
        // "1280x720p" four and "1280" one, so a count of 3 means nothing trails.
        int w = 0, h = 0;
        char x = 0, rest = 0;
        if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && x == 'x' && w >= 64 && h >= 64 &&
            w <= 16384 && h <= 16384)
            return {};
        return "must be WIDTHxHEIGHT in pixels (such as 1280x720), not '" + engine::printable(text) + "'";
    },
    "WxH");
