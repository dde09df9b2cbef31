// The animation system: at the end of every frame, after the game's own hooks, every live
// clip player and animator moves on by the frame's game time. Parameters and plays set
// during a frame take effect in that same frame's step.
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
        if (dt <= 0) return;
        // Handles: events run game code that may create or destroy players.
        std::vector<ObjectHandle> due;
        for (ClipPlayer* p : ClipPlayer::all())
            if (p->isActiveAndEnabled()) due.push_back(p->handle());
        for (Animator* a : Animator::all())
            if (a->isActiveAndEnabled()) due.push_back(a->handle());
        for (ObjectHandle h : due) {
            Object* o = ObjectTable::get(h);
            if (auto* p = dynamic_cast<ClipPlayer*>(o); p && p->isActiveAndEnabled()) p->advance(dt);
            else if (auto* a = dynamic_cast<Animator*>(o); a && a->isActiveAndEnabled()) a->advance(dt);
        }
    }
};
REGISTER_SYSTEM(AnimationSystem);

}  // namespace
}  // namespace engine
