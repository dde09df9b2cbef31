/*
 * Declares the options shared by the subcommands, checks their values while the command line is
 * parsed, and turns the result into game host options. addTo() ties each option to a field of the
 * same object, so that object must stay in place until parsing is done. hostOptions() is for
 * afterwards: it reads the filled fields and also changes the process-wide log level. The two
 * validators return an empty string to accept a value and a message to refuse it.
 */
#include "CommonOptions.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"

namespace {
// CLI11's own range check prints the whole double range; say what is wanted instead.
const CLI::Validator kAboveZero(
    [](std::string& text) -> std::string {
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The end check refuses leftovers: "0.02s" parses as 0.02 but stops before the "s". A NaN
        // fails too, since NaN > 0 is false.
        if (ec == std::errc() && end == text.data() + text.size() && v > 0) return {};
        return "must be a number of seconds above 0, not '" + text + "'";
    },
    "SECONDS");
}  // namespace

void CommonOptions::addTo(CLI::App& command, const std::string& dataDirDefault) {
    command.add_option("--data-dir", dataDir, "Folder for preferences and caches (default: " + dataDirDefault + ")");
    command.add_option("--content-dir", contentDir, "Folder of scenes and the build list")
        ->default_str(engine::GameHost::defaultContentDir().string());
    command.add_option("--platform", platform, "Platform the game reports")
        ->check(CLI::IsMember({"android", "ios", "desktop"}))
        ->capture_default_str();
    command.add_option("--dt", frameTime, "Headless unscaled frame time in seconds")
        ->check(kAboveZero)
        ->capture_default_str();
    command.add_option("--seed", seed, "Seed of the game's random numbers")->capture_default_str();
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
        int w = 0, h = 0;
        char x = 0, rest = 0;
        // The fourth conversion is there to catch trailing text: "1280x720" fills three,
        // "1280x720p" fills four and is refused, and "1280" fills one.
        if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && x == 'x' && w >= 64 && h >= 64 &&
            w <= 16384 && h <= 16384)
            return {};
        return "must be WIDTHxHEIGHT in pixels (such as 1280x720), not '" + text + "'";
    },
    "WxH");
