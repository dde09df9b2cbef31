/*
 * Keeps the console's commands, expression words and reset callbacks in one process-wide set of
 * tables, which registrations fill and lookups read. Names match exactly, and a lookup that misses
 * returns null instead of throwing. A separate list of promised names then lets the caller tell a
 * missing subsystem from an unknown word.
 */
#include "engine/console/ConsoleRegistry.h"

#include <map>
#include <vector>

namespace engine {
namespace {
struct Tables {
    std::map<std::string, ConsoleRegistry::Command> commands;
    std::map<std::string, ConsoleRegistry::Expression> expressions;
    std::vector<std::function<void()>> resets;
};
// Built on first use, so a registration run by another file's initialiser finds the tables ready
// whatever the order of the files.
Tables& tables() {
    static Tables t;
    return t;
}

struct Promised {
    const char* name;
    const char* subsystem;
};
constexpr Promised kPromised[] = {
    {"ad", "the simulated ad services"},
    {"http", "the test HTTP layer"},
    {"installed", "the installed-package list"},
    {"press", "UI buttons"},
    {"axis", "input axes"},
    {"key", "keyboard input"},
    {"button", "input buttons"},
    {"played", "the audio log"},
    {"shown", "the simulated ad services"},
    {"events", "analytics"},
    {"render.fog", "render settings"},
    {"render.fogColor", "render settings"},
    {"render.fogStart", "render settings"},
    {"render.fogEnd", "render settings"},
    {"render.skybox", "render settings"},
    {"render.ambientIntensity", "render settings"},
    {"render.reflectionIntensity", "render settings"},
};
}  // namespace

// A later registration under the same name replaces the earlier one.
bool ConsoleRegistry::addCommand(const std::string& name, Command command) {
    tables().commands[name] = std::move(command);
    return true;
}

bool ConsoleRegistry::addExpression(const std::string& name, Expression expression) {
    tables().expressions[name] = std::move(expression);
    return true;
}

const ConsoleRegistry::Command* ConsoleRegistry::command(const std::string& name) {
    auto& t = tables().commands;
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

const ConsoleRegistry::Expression* ConsoleRegistry::expression(const std::string& name) {
    auto& t = tables().expressions;
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

// Looks only at the promised list, not at what is registered, so a caller must try the tables
// first.
const char* ConsoleRegistry::missingSubsystem(const std::string& name) {
    for (const Promised& p : kPromised)
        if (name == p.name) return p.subsystem;
    return nullptr;
}

bool ConsoleRegistry::addReset(std::function<void()> reset) {
    tables().resets.push_back(std::move(reset));
    return true;
}

// Runs in registration order. A reset must not call addReset, which could reallocate the vector
// under this loop.
void ConsoleRegistry::resetAll() {
    for (auto& r : tables().resets) r();
}

}  // namespace engine
