// The animation system: at the end of every frame, after the game's own hooks, every live
// clip player and animator that has started moves on by the frame's game time. Parameters
// and plays set during a frame take effect in that same frame's step.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Reflection.h"
#include "engine/scene/System.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

class AnimationSystem final : public System {
public:
    void endFrame() override {
        const float dt = Time::deltaTime();
        const float unscaledDt = Time::unscaledDeltaTime();
        if (dt <= 0 && unscaledDt <= 0) return;
        // Snapshots with handles: events run game code that may create, hide or destroy
        // players, so each is checked again just before its step.
        players_.clear();
        for (ClipPlayer* p : ClipPlayer::all())
            if (p->canRun_) players_.push_back({p, p->handle()});
        animators_.clear();
        for (Animator* a : Animator::all())
            if (a->canRun_) animators_.push_back({a, a->handle()});
        if (dt > 0)
            for (auto [p, h] : players_)
                if (ObjectTable::get(h) == p && p->canRun_) p->advance(dt);
        for (auto [a, h] : animators_) {
            const float step = a->unscaledTime ? unscaledDt : dt;
            if (step > 0 && ObjectTable::get(h) == a && a->canRun_) a->advance(step);
        }
    }

private:
    std::vector<std::pair<ClipPlayer*, ObjectHandle>> players_;
    std::vector<std::pair<Animator*, ObjectHandle>> animators_;
};
REGISTER_SYSTEM(AnimationSystem);

}  // namespace
}  // namespace engine
