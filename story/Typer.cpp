/*
 * Reveals a line by rewriting the Text on its own object with a growing prefix. type_() copies
 * UIText's text and starts the typing sequence, which steps by whole characters and ends in
 * lineComplete(), the call that reaches the NextBtnEnabler. typeNextLine() is the conversation
 * step above it: it advances the index, fills the strip, starts the typer and disables NEXT.
 */
#include "story/Typer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "survival/NextBtnEnabler.h"

namespace {
// Characters are typed whole: a multi-byte UTF-8 sequence is one step, never split.
size_t characterLength(const std::string& s, size_t at) {
    auto c = static_cast<unsigned char>(s[at]);
    // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 0x6, so two bytes. A
    // byte that fits no pattern counts as one, so the typing loop still advances.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - at);
}
}  // namespace

void Typer::start() { manager = getComponent<NextBtnEnabler>(); }

void Typer::type_() {
    // A caller may start a line in the very frame it showed the strip, before this first frame.
    if (!hasStarted()) manager = getComponent<NextBtnEnabler>();
    if (!UIText) {
        engine::Log::error(displayName() + ": UIText is not set");
        return;
    }
    words_ = UIText->text;
    startSequence(typing(words_));
}

engine::Sequence Typer::typing(std::string line) {
    engine::Ref<engine::Text> target = getComponent<engine::Text>();
    if (!target) {
        engine::Log::error(displayName() + ": no Text on the typewriter's object to type into");
        co_return;
    }
    // An empty line has no last character to wait for, so it is complete at once.
    if (line.empty()) {
        target->text.clear();
        lineComplete();
        co_return;
    }
    std::string typed;
    for (size_t at = 0; at < line.size();) {
        size_t n = characterLength(line, at);
        typed.append(line, at, n);
        at += n;
        // The Text is tested again after each wait, since it may have gone in the meantime.
        if (!target) co_return;
        target->text = typed;
        co_await engine::wait(kCharacterTime);
        if (typed.size() == line.size()) lineComplete();
    }
}

void Typer::lineComplete() {
    if (manager) manager->Next_Btn_Enabler();
}

bool typeNextLine(const engine::Component& owner, engine::Text* strip, engine::GameObject* nextBtn,
                  const std::vector<std::string>& lines, int32_t& i, Typer* typer) {
    // The signed cast makes an empty list give -1, so an i of -1 already counts as the last line;
    // an unsigned 0 - 1 would wrap.
    if (i >= static_cast<int32_t>(lines.size()) - 1) return false;
    ++i;
    if (strip) strip->text = lines[static_cast<size_t>(i)];
    else engine::Log::error(owner.displayName() + ": Strip_text is not set");
    // type_() reads its UIText at the call, so the strip is filled first.
    if (typer) typer->type_();
    if (nextBtn) {
        if (auto* image = nextBtn->getComponent<engine::Image>()) image->setEnabled(false);
        if (auto* button = nextBtn->getComponent<engine::Button>()) button->setEnabled(false);
    } else {
        engine::Log::error(owner.displayName() + ": NextBtn is not set");
    }
    return true;
}

REGISTER_CLASS(Typer, engine::Component) {
    field("UIText", &Typer::UIText);
    field("words_", &Typer::words_);
    readOnly("manager", [](const Typer& t) { return t.manager; });
    op("type_", &Typer::type_);
}
