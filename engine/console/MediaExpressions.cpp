// Expression words over the audio record and the render state: `played "CLIP"` and
// `render.fog`, `render.fogColor`, `render.fogStart`, `render.fogEnd`, `render.skybox` (the
// sky material's name), `render.ambientIntensity`, `render.reflectionIntensity`.
#include "engine/audio/AudioLog.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ExpressionEvaluator.h"
#include "engine/console/ScriptError.h"
#include "engine/render/RenderState.h"

namespace engine {
namespace {
// Registers a word that takes no tokens of its own. The lambda keeps `name` as a bare pointer, so
// callers must pass text that outlives the registration, as the string literals below do.
template <class F>
void renderWord(const char* name, F read) {
    ConsoleRegistry::addExpression(name, [name, read](ExpressionEvaluator&, TokenStream&) {
        Operand op;
        // The state is fetched when the expression is evaluated, not at registration, so a script
        // sees the values of that moment.
        op.value = read(RenderState::current());
        op.text = name;
        return op;
    });
}

// The initializer of this constant does the registering, before any script line can run. The reset
// it adds empties the audio record, so plays counted for one script need not leak into the next.
const bool registered = [] {
    ConsoleRegistry::addReset([] { AudioLog::clear(); });
    ConsoleRegistry::addExpression("played", [](ExpressionEvaluator&, TokenStream& in) {
        const Token& t = in.next("a clip name (a quoted string)");
        // A bare word is refused as well as a number: `played Click` is malformed, `played
        // "Click"` is not.
        if (t.kind != TokenKind::String) throw ScriptError::malformed("played takes a quoted clip name, not " + t.shown());
        Operand op;
        op.value = static_cast<int32_t>(AudioLog::playedCount(t.text));
        op.text = "played " + t.shown();
        return op;
    });
    renderWord("render.fog", [](const RenderState& s) { return Value(s.fog); });
    renderWord("render.fogColor", [](const RenderState& s) { return Value(s.fogColor); });
    renderWord("render.fogStart", [](const RenderState& s) { return Value(s.fogStartDistance); });
    renderWord("render.fogEnd", [](const RenderState& s) { return Value(s.fogEndDistance); });
    // Without a sky material the word yields an empty string, so it has a string value in both
    // cases and a null skybox is not dereferenced.
    renderWord("render.skybox", [](const RenderState& s) { return Value(s.skybox ? s.skybox->name : std::string()); });
    renderWord("render.ambientIntensity", [](const RenderState& s) { return Value(s.ambientIntensity); });
    renderWord("render.reflectionIntensity", [](const RenderState& s) { return Value(s.reflectionIntensity); });
    return true;
}();
}  // namespace
}  // namespace engine
