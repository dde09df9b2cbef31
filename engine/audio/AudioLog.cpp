#include "engine/audio/AudioLog.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/scene/System.h"

namespace engine {
namespace {
struct AudioState {
    std::vector<AudioPlay> plays;
    std::unique_ptr<AudioBackend> backend;
};
AudioState& state() {
    static AudioState s;
    return s;
}

// The record counts what a scene played: a new scene starts it over before its objects wake,
// so sounds played on creation of the new scene are counted for it.
class AudioLogSystem final : public System {
public:
    void sceneUnloading(Scene&) override { AudioLog::clear(); }
};
REGISTER_SYSTEM(AudioLogSystem);
}  // namespace

void AudioLog::record(const AudioPlay& play) {
    state().plays.push_back(play);
    if (state().backend) state().backend->started(play);
}

void AudioLog::stopped(ObjectHandle source) {
    if (state().backend) state().backend->stopped(source);
}

const std::vector<AudioPlay>& AudioLog::plays() { return state().plays; }

int AudioLog::playedCount(const std::string& clipName) {
    const auto& p = state().plays;
    return static_cast<int>(std::count_if(p.begin(), p.end(), [&](const AudioPlay& a) { return a.clip == clipName; }));
}

void AudioLog::clear() { state().plays.clear(); }

void AudioLog::setBackend(std::unique_ptr<AudioBackend> backend) { state().backend = std::move(backend); }

}  // namespace engine
