/*
 * Loads a JSON table of keys with the object names they press, and of gamepad buttons with the
 * keys they stand for, then finds the object a key should press at this moment. Names are resolved
 * against the live scenes at each call to target, not at load, so load neither needs a runtime nor
 * notices a name that matches no object.
 */
#include "engine/input/KeyBindings.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonReader.h"
#include "engine/core/Printable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool KeyBindings::load(const std::filesystem::path& file, std::string& error) {
    const std::string fileName = printable(file.string());
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // Streaming an empty buffer sets the fail bit, so an empty file is reported here too, not as a
    // syntax error.
    if (!in || !(text << in.rdbuf())) {
        error = fileName + ": cannot read the key bindings";
        return false;
    }
    // Through the content's reader, so a syntax error says where it is as the other content
    // files' errors do.
    nlohmann::json j;
    JsonReader::Failure failure;
    if (!JsonReader::parse(text.str(), j, failure)) {
        error = fileName + ": " + failure.describe();
        return false;
    }
    if (!j.is_object()) {
        error = fileName + ": not a JSON object";
        return false;
    }
    // Filled aside and moved into the members only once both sections pass, so a failed load
    // leaves the earlier bindings whole.
    std::map<KeyCode, std::vector<std::string>> keys;
    std::map<std::string, KeyCode> gamepad;
    const auto& list = j.value("keys", nlohmann::json::array());
    if (!list.is_array()) {
        error = fileName + ": 'keys' is not a list";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        std::string where = fileName + ": keys[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
            error = where + ": needs a 'key' name";
            return false;
        }
        auto key = keyFromName(entry["key"].get<std::string>());
        if (!key) {
            error = where + ": no key named '" + printable(entry["key"].get<std::string>()) + "'";
            return false;
        }
        const auto& press = entry.value("press", nlohmann::json::array());
        if (!press.is_array()) {
            error = where + ": 'press' is not a list of object names";
            return false;
        }
        for (const auto& name : press) {
            if (!name.is_string()) {
                error = where + ": 'press' holds something that is not an object name";
                return false;
            }
            // Entries for one key add up in file order: ["A"] and later ["B"] give A, B. An entry
            // with an empty list adds nothing, not even the key.
            keys[*key].push_back(name.get<std::string>());
        }
    }
    const auto& pad = j.value("gamepad", nlohmann::json::object());
    if (!pad.is_object()) {
        error = fileName + ": 'gamepad' is not an object";
        return false;
    }
    for (const auto& [button, keyName] : pad.items()) {
        // A value that is not a string becomes nullopt and so shares the error for an unknown key
        // name.
        auto key = keyName.is_string() ? keyFromName(keyName.get<std::string>()) : std::nullopt;
        if (!key) {
            error = fileName + ": gamepad." + printable(button) + ": not a key name";
            return false;
        }
        gamepad[button] = *key;
    }
    keys_ = std::move(keys);
    gamepad_ = std::move(gamepad);
    return true;
}

// The pointer leads into keys_, so it holds only until the next successful load.
const std::vector<std::string>* KeyBindings::buttonsFor(KeyCode key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

namespace {
// How high an object is drawn: the sorting order of the outermost canvas it is on (a nested
// canvas is laid out with its root's); below every canvas when it is on none.
int64_t drawnLayer(GameObject& go) {
    int64_t layer = std::numeric_limits<int64_t>::min();
    // No early exit: each canvas further up overwrites the last, so order 5 nested in a root of
    // order 1 gives 1.
    for (Transform* t = go.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->getComponent<Canvas>()) layer = canvas->sortingOrder;
    return layer;
}
}  // namespace

GameObject* KeyBindings::target(KeyCode key) const {
    const auto* names = buttonsFor(key);
    if (!names || !Runtime::exists()) return nullptr;
    Runtime& rt = Runtime::current();
    GameObject* best = nullptr;
    // Never compared as it stands: the first candidate wins through !best, even on a layer below
    // 0.
    int64_t bestLayer = 0;
    auto consider = [&](GameObject* go) {
        if (!go || go->isDestroyed() || !go->activeInHierarchy()) return;
        // Candidates come in the list's order, so on one layer the earlier name keeps it.
        if (const int64_t layer = drawnLayer(*go); !best || layer > bestLayer) {
            best = go;
            bestLayer = layer;
        }
    };
    for (const std::string& name : *names) {
        if (name.find('/') != std::string::npos) {
            consider(rt.find(name));
            continue;
        }
        // A plain name can match several objects, and each is weighed. scene() goes first, so for
        // one name it wins a tie with the persistent scene.
        for (Scene* scene : {&rt.scene(), &rt.persistentScene()})
            for (const auto& owned : scene->objects())
                if (owned->name == name) consider(owned.get());
    }
    return best;
}

std::optional<KeyCode> KeyBindings::gamepadKey(const std::string& button) const {
    auto it = gamepad_.find(button);
    if (it == gamepad_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
