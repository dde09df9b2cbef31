#include "CommonOptions.h"

#include "engine/core/Log.h"

void CommonOptions::addTo(CLI::App& command) {
    command.add_option("--data-dir", dataDir, "Folder for preferences and caches (default: the user's data folder)");
    command.add_option("--content-dir", contentDir, "Folder of scenes and the build list")
        ->default_str(engine::GameHost::defaultContentDir().string());
    command.add_option("--platform", platform, "Platform the game reports")
        ->check(CLI::IsMember({"android", "ios", "desktop"}))
        ->capture_default_str();
    command.add_option("--dt", frameTime, "Headless unscaled frame time in seconds")
        ->check(CLI::PositiveNumber)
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
