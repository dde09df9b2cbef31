/*
 * Keeps at most one instance from a list of templates in the scene. start() records where to place
 * it and loads the initial index; an arrow press then changes the index through step() and calls
 * load(), which removes the old instance before creating the next one and updating the label.
 */
#include "diagnostics/TemplateChange.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

int32_t TemplateChange::step(int32_t index, int32_t delta, int32_t count) {
    if (count <= 0) return index;  // nothing to step through
    // With 3 templates, stepping up from 2 gives 3 % 3 = 0, so the top wraps to the start.
    return std::abs((index + delta) % count);
}

void TemplateChange::start() {
    // Must come before load(), which creates nothing while mRefPos is unset.
    mRefPos = transform();
    load();
}

void TemplateChange::update() {
    const auto count = static_cast<int32_t>(mTemplates.size());
    if (engine::Input::getKeyDown(engine::KeyCode::Up)) {
        mIndex = step(mIndex, 1, count);
        load();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::Down)) {
        mIndex = step(mIndex, -1, count);
        load();
    }
}

void TemplateChange::load() {
    // Destroying waits for the end of the frame; hidden now, the old instance is gone at once
    // as far as the scene is concerned.
    if (mActual) {
        mActual->setActive(false);
        engine::GameObject::destroy(mActual.get());
        mActual = nullptr;
    }
    if (mTemplates.empty()) return;
    // step() leaves a valid index in range, but the first load() uses whatever mIndex the scene
    // supplied.
    if (mIndex < 0 || static_cast<size_t>(mIndex) >= mTemplates.size()) {
        engine::Log::error(displayName() + ": mIndex " + std::to_string(mIndex) + " is outside the " +
                           std::to_string(mTemplates.size()) + " templates; nothing is shown");
        return;
    }
    const auto& tpl = mTemplates[static_cast<size_t>(mIndex)];
    // An empty list entry leaves the place bare, and the label keeps its previous text.
    if (!tpl || !mRefPos) return;
    mActual = engine::instantiate(tpl, mRefPos->position(), mRefPos->rotation());
    if (!mActual) engine::Log::error(displayName() + ": template " + tpl->name + " could not be shown");
    if (mText) mText->text = std::to_string(mIndex) + " " + tpl->name;
}

REGISTER_CLASS(TemplateChange, engine::Component) {
    field("mTemplates", &TemplateChange::mTemplates);
    field("mIndex", &TemplateChange::mIndex);
    field("mText", &TemplateChange::mText);
    readOnly("mRefPos", [](const TemplateChange& c) { return c.mRefPos; });
    readOnly("mActual", [](const TemplateChange& c) { return c.mActual; });
}
