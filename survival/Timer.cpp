#include "survival/Timer.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "frontend/Catalogue.h"
#include "survival/GameController_sur.h"

using engine::PlayerPrefs;

namespace {
// Taking 100 x frame time off in single precision leaves a few millionths of a hundredth
// after a whole second of frames; without this slack every second would last one frame more.
constexpr float kRoundingSlack = 1e-3f;
}  // namespace

float Timer::allowance(int mission) {
    static constexpr float kMinutes[10] = {2, 4, 6, 6, 8, 8, 8, 8, 8, 8};
    return mission >= 1 && mission <= 10 ? kMinutes[mission - 1] : 0;
}

void Timer::start() {
    engine::Time::setTimeScale(1);
    PlayerPrefs::setString(catalogue::keys::LevelEnd, "");
    PlayerPrefs::save();
    PlayerPrefs::setInt(catalogue::keys::timeUp, 0);
    PlayerPrefs::save();
    minutes = allowance(PlayerPrefs::getInt(catalogue::keys::Level_survival));
}

// The first frame already begins a new second, so the display starts one second below the
// allowance and the time runs out one second early.
void Timer::update() {
    if (miliseconds <= kRoundingSlack) {
        if (seconds <= 0) {
            seconds = 59;
            minutes -= 1;
        } else {
            seconds -= 1;
        }
        miliseconds = 100;
    }
    miliseconds -= 100 * engine::Time::deltaTime();
    if (auto* display = getComponent<engine::Text>())
        display->text = engine::formatNumber(minutes) + " : " + engine::formatNumber(seconds);
    if (minutes == 0 && seconds == 0) {
        PlayerPrefs::setString(catalogue::keys::LevelEnd, catalogue::values::GameOver);
        PlayerPrefs::setInt(catalogue::keys::timeUp, 1);
        PlayerPrefs::save();
        if (game_contr_) game_contr_->LevelFailed();
    }
}

REGISTER_CLASS(Timer, engine::Component) {
    field("minutes", &Timer::minutes);
    field("seconds", &Timer::seconds);
    field("miliseconds", &Timer::miliseconds);
    field("game_contr_", &Timer::game_contr_);
}
