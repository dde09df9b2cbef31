// The on-screen log: a draggable panel that shows the engine's log as it comes in. Plain
// messages always, errors in red and stack traces in green on request; only the newest 15000
// characters are kept. Its buttons pause, clear, hide and filter.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Button;
class ScrollView;
class Text;
}  // namespace engine

class UpdateLogInText : public engine::Component, public engine::PointerHandler {
public:
    static constexpr size_t kKeptLength = 15000;  // UTF-16 code units, colour tags included

    engine::Ref<engine::Text> textBox;
    engine::Ref<engine::GameObject> screenLoggerParent;
    engine::Ref<engine::ScrollView> logArea;
    engine::Ref<engine::Button> hideCanvasBtn;
    bool showError = false;
    bool showStack = false;
    bool showScreenLogger = true;
    bool logging = true;

    void onEnable() override;
    void onDisable() override;

    void clearAllLog();
    void PauseAndResumeLog(engine::Ref<engine::Text> txt);
    void toggleScreenLogger();
    void toggleErrorLog(bool status);
    void toggleStack(bool status);
    void OnDrag(const engine::PointerEventData& eventData);
    void clearFromTop();

    // Length in UTF-16 code units of UTF-8 text, as the panel counts it.
    [[nodiscard]] static size_t utf16Length(const std::string& text);

    [[nodiscard]] unsigned handledPointerEvents() const override { return engine::kPointerDrags; }
    void onDrag(const engine::PointerEventData& e) override { OnDrag(e); }

private:
    void HandleLog(const engine::LogMessage& message);
    // Trims to kKeptLength given the text's length in units, when the caller knows it.
    void trimTo(size_t units);

    // The text's size in bytes and UTF-16 units after the last line was handled: a new line
    // then only has its own characters counted, not the whole 15000 again.
    size_t countedBytes_ = 0;
    size_t countedUnits_ = 0;
};
