/*
 * Keeps a table of factories by class name, from which behaviours are created on request.
 */
#include "engine/anim/StateBehaviour.h"

#include <map>

namespace engine {
namespace {
// Built on first use, because registrations run during static initialisation, possibly before this
// file's own globals exist.
std::map<std::string, StateBehaviours::Factory>& table() {
    static std::map<std::string, StateBehaviours::Factory> t;
    return t;
}
}  // namespace

bool StateBehaviours::add(const std::string& name, Factory f) {
    table()[name] = std::move(f);
    return true;
}

std::unique_ptr<StateBehaviour> StateBehaviours::make(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second();
}

bool StateBehaviours::exists(const std::string& name) { return table().count(name) != 0; }

}  // namespace engine
