/*
 * Connects RenderState::current() to the state held by the current runtime's RenderSystem, which
 * must be registered before anyone asks for it.
 */
#include "engine/render/RenderSystem.h"

#include <cassert>

#include "engine/core/Reflection.h"  // TD_CONCAT, used by REGISTER_SYSTEM
#include "engine/scene/Runtime.h"

namespace engine {

REGISTER_SYSTEM(RenderSystem);

RenderState& RenderState::current() {
    RenderSystem* s = Runtime::current().system<RenderSystem>();
    assert(s && "the render system is not registered");
    return s->state();
}

}  // namespace engine
