// SKIP hands over with the screen fade playing, and the controller greets with the objective
// dialog in the next frame. The fade darkens the world under the UI, so the dialog is seen
// and its OK button takes a finger at once, whatever the day: pressing SKIP and then OK in
// the next frames lands, as a player's two taps would.
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/platform/GameHost.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILayout.h"
#include "frontend/Catalogue.h"
#include "tests/support/TempFolder.h"

namespace {
constexpr int kWidth = 1280, kHeight = 720;

// What a finger at the middle of the control's drawn rectangle reaches, as the console's
// press aims first.
engine::GameObject* fingerAtMiddleOf(engine::Runtime& rt, engine::GameObject* control) {
    engine::UILayout layout;
    layout.build(rt, kWidth, kHeight);
    const engine::UiNode* node = layout.find(control);
    if (!node) return nullptr;
    engine::Vector2 middle{node->screen.x + node->screen.width / 2, node->screen.y + node->screen.height / 2};
    return engine::UIEvents::handlerFor(layout.hitTest(middle), engine::kPointerClick);
}

size_t drawnAt(engine::Runtime& rt, engine::GameObject* element) {
    engine::UILayout layout;
    layout.build(rt, kWidth, kHeight);
    for (size_t i = 0; i < layout.nodes().size(); ++i)
        if (layout.nodes()[i].object == element->handle()) return i;
    return SIZE_MAX;
}
}  // namespace

TEST(SkipGreeting, TheObjectiveDialogTakesTheFingerWhileTheFadePlays) {
    for (int day : {1, 2, 4, 6, 7, 10}) {
        SCOPED_TRACE("day " + std::to_string(day));
        TempFolder temp{"tendays-skip-greeting"};
        engine::GameHostOptions options;
        options.dataDir = temp.path();
        engine::GameHost host(options);
        ASSERT_TRUE(host.ok()) << host.error();
        engine::Runtime& rt = host.runtime();
        engine::PlayerPrefs::setInt(catalogue::keys::Level_survival, day);
        engine::PlayerPrefs::setInt(catalogue::keys::tutorial, 1);
        rt.requestLoad("GamePlay_Surv");
        rt.frame();
        rt.frames(30);
        engine::GameObject* skip = rt.scene().findByPath("UI/SkipButton");
        engine::GameObject* dialog = rt.scene().findByPath("UI/ObjectiveDialouge");
        engine::GameObject* ok = rt.scene().findByPath("UI/ObjectiveDialouge/ObjectiveOkButton");
        engine::GameObject* fade = rt.scene().findByPath("UI/FadImage");
        ASSERT_TRUE(skip && dialog && ok && fade);

        engine::GameObject* hit = fingerAtMiddleOf(rt, skip);
        ASSERT_EQ(hit, skip) << (hit ? hit->path() : "nothing") << " takes the finger meant for SKIP";
        engine::UIEvents::click(hit);
        rt.frame();
        ASSERT_TRUE(dialog->activeInHierarchy());
        ASSERT_TRUE(fade->activeInHierarchy());
        EXPECT_TRUE(fade->getComponent<engine::ClipPlayer>()->isPlaying()) << "the fade SKIP plays is still on";
        EXPECT_LT(drawnAt(rt, fade), drawnAt(rt, dialog)) << "the fade is drawn over the dialog";
        hit = fingerAtMiddleOf(rt, ok);
        EXPECT_EQ(hit, ok) << (hit ? hit->path() : "nothing") << " takes the finger meant for OK";
    }
}
