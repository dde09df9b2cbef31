/*
 * Builds a host from a recording's options, replaces its preferences with the recorded ones and
 * starts it. One loop then alternates between handing over the inputs due at the current frame
 * count and running a frame, until the recorded end. What comes back is the frame count, the
 * digest of the host and a count of inputs that had no effect. Comparing that digest with the
 * recorded one is left to the caller.
 */
#include "engine/session/SessionPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/Scene.h"
#include "engine/session/StateDigest.h"

namespace engine {
namespace {
// The active scene is searched first, so when both scenes hold the path its object wins. Null
// means neither has it.
GameObject* findPressed(Runtime& rt, const std::string& path) {
    if (GameObject* go = rt.scene().findByPath(path)) return go;
    return rt.persistentScene().findByPath(path);
}
}  // namespace

SessionPlayer::Result SessionPlayer::play(const SessionRecording& recording, const std::filesystem::path& dataDir,
                                          const std::filesystem::path& contentDir) {
    Result result;
    GameHostOptions options;
    options.dataDir = dataDir;
    options.contentDir = contentDir;
    options.frameTime = recording.frameTime;
    options.platform = recording.platform;
    options.seed = recording.seed;
    GameHost host(options);
    if (!host.ok()) {
        result.error = host.error();
        return result;
    }
    // Clearing must come before start(), so the boot scene sees the recorded preferences and
    // nothing dataDir already held.
    host.prefs().clear();
    for (const auto& [key, value] : recording.prefs) {
        if (const auto* i = std::get_if<int32_t>(&value)) host.prefs().setInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) host.prefs().setFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) host.prefs().setString(key, *s);
    }
    Runtime& rt = host.runtime();
    if (!host.start()) {
        result.error = "the boot scene did not load";
        return result;
    }
    // This cursor is kept across frames, so an input is handed over once. It relies on inputs
    // being sorted by frame: with frames 0, 0, 3, the first two go in at count 0 and the third
    // waits for count 3.
    size_t next = 0;
    const auto& inputs = recording.inputs;
    while (true) {
        const int64_t now = rt.clock().frameCount;
        for (; next < inputs.size() && inputs[next].frame <= now; ++next) {
            const RecordedInput& r = inputs[next];
            if (r.frameTimeChange) {
                rt.clock().fixedFrameTime = r.frameTime;
                continue;
            }
            const InputEvent& e = r.input;
            bool applied = true;
            switch (e.kind) {
                case InputEvent::Kind::Axis: applied = PlayerInput::holdAxis(e.name, e.value); break;
                case InputEvent::Kind::Key: applied = PlayerInput::holdKey(e.name, e.held); break;
                case InputEvent::Kind::Button: applied = PlayerInput::holdButton(e.name, e.held); break;
                case InputEvent::Kind::Press: {
                    // The path is looked up when the input is due, because earlier frames may have
                    // changed the scene. If nothing is found, the input counts as not applied.
                    GameObject* go = findPressed(rt, e.name);
                    applied = go && PlayerInput::press(*go) == PlayerInput::PressResult::Pressed;
                    break;
                }
                case InputEvent::Kind::Touch: {
                    GameObject* go = findPressed(rt, e.name);
                    applied = go && PlayerInput::touch(*go, e.held) == PlayerInput::PressResult::Pressed;
                    break;
                }
                case InputEvent::Kind::Pointer: {
                    GameObject* go = findPressed(rt, e.name);
                    applied = go && PlayerInput::pointer(*go, e.phase, {e.value, e.value2});
                    break;
                }
                case InputEvent::Kind::Drag: {
                    GameObject* go = findPressed(rt, e.name);
                    applied = go && PlayerInput::drag(*go, e.value, e.value2);
                    break;
                }
            }
            // A failed input is counted and logged but does not end the replay, so ok can be true
            // with unappliedInputs above 0.
            if (!applied) {
                ++result.unappliedInputs;
                Log::warning("replay: frame " + std::to_string(r.frame) + ": the recorded input on '" + printable(e.name) +
                             "' did not take effect");
            }
        }
        // Testing between the inputs and the frame means inputs stamped with endFrame are still
        // given, but no frame runs after them.
        if (now >= recording.endFrame) break;
        rt.frame();
    }
    result.frames = rt.clock().frameCount;
    result.state = StateDigest::of(host);
    result.ok = true;
    return result;
}

}  // namespace engine
