// Game time as components read it. deltaTime = unscaled frame time (capped at 1/3 s) times
// the time scale; headless runs use a fixed unscaled frame time.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float fixedDeltaTime() { return kFixedDeltaTime; }
    [[nodiscard]] static float time();               // game seconds since launch
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static float timeSinceLevelLoad();  // game seconds since the scene started
    [[nodiscard]] static float timeScale();
    static void setTimeScale(float scale);
    [[nodiscard]] static int64_t frameCount();
};

}  // namespace engine
