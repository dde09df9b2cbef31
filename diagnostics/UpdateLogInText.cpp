/*
 * Listens to the engine's log while enabled and appends formatted lines to a text box, trimming
 * the oldest characters once a limit is passed. HandleLog() adds the line and passes trimTo() the
 * new length, which it derives from the stored counts when the text is as it was last left and by
 * a full recount through clearFromTop() otherwise. The remaining methods answer UI controls by
 * switching the flags HandleLog() reads, or by changing the panel itself.
 */
#include "diagnostics/UpdateLogInText.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"

namespace {
// UTF-8 lead bytes of four-byte sequences stand for code points that UTF-16 writes as two units.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
size_t unitsOfLead(unsigned char c) { return c >= 0xF0 ? 2 : 1; }
}  // namespace

// Counts at lead bytes and skips continuation bytes: a two-byte "é" adds one unit, a four-byte
// emoji adds two.
size_t UpdateLogInText::utf16Length(const std::string& text) {
    size_t units = 0;
    for (unsigned char c : text)
        if (!isContinuation(c)) units += unitsOfLead(c);
    return units;
}

void UpdateLogInText::onEnable() {
    // Nothing in the handler may log: it would hear its own line.
    if (!textBox) engine::Log::error(displayName() + ": textBox is not set; the log is not shown");
    // Registered even without a text box: HandleLog() checks textBox for each message, so one
    // assigned later starts to fill.
    engine::Log::messageReceived().add(this, &UpdateLogInText::HandleLog);
}

void UpdateLogInText::onDisable() { engine::Log::messageReceived().remove(this, &UpdateLogInText::HandleLog); }

void UpdateLogInText::HandleLog(const engine::LogMessage& message) {
    // Lines that arrive while paused are dropped, not queued for the resume.
    if (!logging || !textBox) return;
    std::string& log = textBox->text;
    // Taken before anything is appended, so it can be compared with countedBytes_ to tell whether
    // the text was changed elsewhere.
    const size_t before = log.size();
    bool appended = false;
    switch (message.kind) {
        case engine::LogKind::Log:
            log += message.text + "\n";
            appended = true;
            break;
        case engine::LogKind::Error:
            if (showError) {
                log += "<color=red>" + message.text + "</color> \n";
                appended = true;
            }
            break;
        case engine::LogKind::Warning:
        case engine::LogKind::Exception:
            break;
    }
    // A trace only follows a line that was itself shown; a hidden error brings none.
    if (appended && showStack) log += "<color=green>" + message.stackTrace + "</color> \n";
    // Only lines were added since the last count (anything else changes the size we saw).
    if (before == countedBytes_ && before <= log.size())
        trimTo(countedUnits_ + utf16Length(log.substr(before)));
    else
        clearFromTop();
}

// Keeps the newest kKeptLength units. A character that UTF-16 writes as two units is removed
// whole when the cut would fall between them.
void UpdateLogInText::clearFromTop() {
    if (textBox) trimTo(utf16Length(textBox->text));
}

// Needs textBox to be set and `length` to be the text's true unit count, since both the cut and
// the stored counts are worked out from it.
void UpdateLogInText::trimTo(size_t length) {
    std::string& log = textBox->text;
    // Stored before the early return, so the counts match the text even when nothing is cut.
    countedBytes_ = log.size();
    countedUnits_ = length;
    if (length <= kKeptLength) return;
    size_t excess = length - kKeptLength;
    size_t cut = 0, removed = 0;
    while (excess > 0 && cut < log.size()) {
        size_t units = unitsOfLead(static_cast<unsigned char>(log[cut]));
        // The subtraction stops at 0 because excess is unsigned. At length 15001 with a two-unit
        // character in front, excess goes from 1 to 0 while removed becomes 2, leaving 14999
        // units.
        excess -= units < excess ? units : excess;
        removed += units;
        ++cut;
        while (cut < log.size() && isContinuation(static_cast<unsigned char>(log[cut]))) ++cut;
    }
    log.erase(0, cut);
    countedBytes_ = log.size();
    countedUnits_ = length - removed;
}

// The stored counts are left alone: the next line finds a size of 0 where countedBytes_ says
// otherwise, and the text is recounted.
void UpdateLogInText::clearAllLog() {
    if (textBox) textBox->text.clear();
}

void UpdateLogInText::PauseAndResumeLog(engine::Ref<engine::Text> txt) {
    logging = !logging;
    // The label names what the next press will do, not the present state.
    if (txt) txt->text = logging ? "Pause" : "Resume";
}

void UpdateLogInText::toggleScreenLogger() {
    showScreenLogger = !showScreenLogger;
    if (logArea) logArea->gameObject()->setActive(showScreenLogger);
    engine::Text* label = hideCanvasBtn ? hideCanvasBtn->getComponentInChildren<engine::Text>(true) : nullptr;
    if (label) label->text = showScreenLogger ? "Hide" : "Show";
}

void UpdateLogInText::toggleErrorLog(bool status) { showError = status; }

void UpdateLogInText::toggleStack(bool status) { showStack = status; }

void UpdateLogInText::OnDrag(const engine::PointerEventData& eventData) {
    engine::UIEvents::moveBy(screenLoggerParent.get(), eventData.delta);
    engine::trace("On Drag");
}

REGISTER_CLASS(UpdateLogInText, engine::Component) {
    field("textBox", &UpdateLogInText::textBox);
    field("screenLoggerParent", &UpdateLogInText::screenLoggerParent);
    field("logArea", &UpdateLogInText::logArea);
    field("hideCanvasBtn", &UpdateLogInText::hideCanvasBtn);
    field("showError", &UpdateLogInText::showError);
    field("showStack", &UpdateLogInText::showStack);
    field("showScreenLogger", &UpdateLogInText::showScreenLogger);
    field("logging", &UpdateLogInText::logging);
    op("clearAllLog", &UpdateLogInText::clearAllLog);
    op("PauseAndResumeLog", &UpdateLogInText::PauseAndResumeLog);
    op("toggleScreenLogger", &UpdateLogInText::toggleScreenLogger);
    op("toggleErrorLog", &UpdateLogInText::toggleErrorLog);
    op("toggleStack", &UpdateLogInText::toggleStack);
    op("clearFromTop", &UpdateLogInText::clearFromTop);
}
