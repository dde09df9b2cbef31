/*
 * Checks how a tree of RectTransforms becomes pixel rectangles and which object a touch at a given
 * point reaches. Each test fills a Ui with elements, calls build with a window size, then asks
 * find, hitTest or worldCanvases. Element offsets count upwards from the parent's centre, while
 * rectangles and hit points count downwards from the top left, so the expected numbers flip y.
 * Elements have to exist before build, which makes the nodes.
 */
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// The canvas is 1280 x 720 units, so a window of that size gives one pixel per unit and expected
// values can be worked out by hand.
struct Ui {
    Runtime rt;
    GameObject* canvas;
    Ui() {
        canvas = rt.scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>()->sizeDelta = {1280, 720};
    }
    // Under the default centred anchors, an offset of {0, 100} in a 1280 x 720 window puts the
    // element's centre at (640, 260). Siblings made later lie in front, which the hit tests rely
    // on.
    GameObject* element(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* go = rt.scene().createObject(name, parent->transform());
        auto* r = go->addComponent<RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        return go;
    }
};

void expectRect(const Rect& r, Rect want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.width, want.width, 0.01f) << what;
    EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}
}  // namespace

TEST(UILayout, PlacesElementsInPixelsFromTheTopLeft) {
    struct Case {
        int width, height;
        Rect button;  // a 200x100 button 100 units above the centre
    };
    // The canvas keeps the geometric mean of the two ratios: a wider window shows more around the centre.
    for (Case c : {Case{1280, 720, {540, 210, 200, 100}}, Case{2560, 1440, {1080, 420, 400, 200}},
                   Case{1280, 1440, {498.58f, 507.87f, 282.84f, 141.42f}}}) {
        // The third case traced: the ratios are 1 and 2, so the scale is about 1.414. The button
        // becomes 282.84 x 141.42 and its centre rises 141.42 above y 720, which puts its top at
        // 720 - 141.42 - 70.71 = 507.87.
        Ui ui;
        GameObject* button = ui.element("Button", ui.canvas, {0, 100}, {200, 100});
        UILayout layout;
        layout.build(ui.rt, c.width, c.height);
        const UiNode* node = layout.find(button);
        ASSERT_TRUE(node) << c.width << "x" << c.height;
        expectRect(node->screen, c.button, "button");
    }
}

TEST(UILayout, StretchedAnchorsFollowTheParentAndTransformsMoveElements) {
    Ui ui;
    GameObject* panel = ui.element("Panel", ui.canvas, {0, 0}, {400, 200});
    // With anchors stretched across the parent, sizeDelta is added to the anchored span: 400 - 20
    // leaves a width of 380. The pivot at the top hangs the bar down from the panel's top edge at
    // y 260.
    GameObject* bar = ui.element("Bar", panel, {0, 0}, {-20, 20});
    auto* r = bar->getComponent<RectTransform>();
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    GameObject* knob = ui.element("Knob", ui.canvas, {0, 0}, {50, 50});
    // Local y also counts upwards, so -10 lowers the centre to (670, 370).
    knob->transform()->setLocalPosition({30, -10, 0});  // moved by code, as a joystick's knob is
    UILayout layout;
    layout.build(ui.rt, 1280, 720);
    expectRect(layout.find(bar)->screen, {450, 260, 380, 20}, "bar along the panel's top");
    expectRect(layout.find(knob)->screen, {645, 345, 50, 50}, "knob");
}

TEST(UILayout, HitsTheTopmostShownRaycastTarget) {
    Ui ui;
    GameObject* back = ui.element("Back", ui.canvas, {0, 0}, {400, 400});
    back->addComponent<Image>();
    GameObject* front = ui.element("Front", ui.canvas, {0, 0}, {100, 100});
    front->addComponent<Image>();
    // The label covers front exactly and lies over it; only its cleared raycastTarget lets the
    // touch through.
    GameObject* label = ui.element("Label", front, {0, 0}, {100, 100});
    label->addComponent<Text>()->raycastTarget = false;
    GameObject* hidden = ui.element("Hidden", ui.canvas, {0, 0}, {50, 50});
    hidden->addComponent<Image>();
    hidden->setActive(false);
    UILayout layout;
    layout.build(ui.rt, 1280, 720);
    EXPECT_EQ(layout.hitTest({640, 360}), front);
    EXPECT_EQ(layout.hitTest({500, 360}), back);
    EXPECT_EQ(layout.hitTest({10, 10}), nullptr);
    // No second build follows, so hitTest has to look at the object's present state and not just
    // at the stored nodes.
    front->setActive(false);  // hidden since the layout was made
    EXPECT_EQ(layout.hitTest({640, 360}), back);
}

TEST(UILayout, ScrollViewsClipTheirContent) {
    Ui ui;
    GameObject* view = ui.element("View", ui.canvas, {0, 0}, {200, 200});
    view->addComponent<ScrollView>();
    // The item spans y 210 to 310 and the view 260 to 460, so only 260 to 310 can be touched.
    GameObject* item = ui.element("Item", view, {0, 100}, {100, 100});
    item->addComponent<Image>();
    UILayout layout;
    layout.build(ui.rt, 1280, 720);
    const UiNode* node = layout.find(item);
    ASSERT_TRUE(node);
    EXPECT_NEAR(node->clip.y, 260, 0.01f);
    EXPECT_NEAR(node->clip.height, 200, 0.01f);
    // The item reaches above the view: its upper part is not there to be hit.
    EXPECT_EQ(layout.hitTest({640, 240}), nullptr);
    EXPECT_EQ(layout.hitTest({640, 265}), item);
}

TEST(UILayout, AWorldCanvasIsLaidOutInItsOwnUnitsAndTakesNoScreenHits) {
    Ui ui;
    GameObject* bar = ui.rt.scene().createObject("Bar");
    bar->transform()->setPosition({5, 2, 9});
    bar->addComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    bar->addComponent<RectTransform>()->sizeDelta = {180, 44};
    // Inside the 180 x 44 canvas the centre is at x 90 - 66 = 24, y 22; less half of 40 that gives
    // (4, 2). The position in the world plays no part.
    GameObject* picture = ui.element("Picture", bar, {-66, 0}, {40, 40});
    picture->addComponent<Image>();
    UILayout layout;
    layout.build(ui.rt, 1280, 720);
    ASSERT_EQ(layout.worldCanvases().size(), 1u);
    const WorldCanvasLayout& w = layout.worldCanvases()[0];
    EXPECT_EQ(w.canvas, bar->handle());
    EXPECT_EQ(w.size, (Vector2{180, 44}));
    ASSERT_EQ(w.nodes.size(), 2u);
    expectRect(w.nodes[1].screen, {4, 2, 40, 40}, "picture, from the canvas's top-left corner");
    EXPECT_EQ(layout.find(picture), nullptr);  // not on the screen
    EXPECT_EQ(layout.hitTest({640, 360}), nullptr);
    bar->setActive(false);
    layout.build(ui.rt, 1280, 720);
    EXPECT_TRUE(layout.worldCanvases().empty());
}

TEST(UILayout, ADialogsBackdropCoversTheScreenBehindItAndTakesEveryTouch) {
    Ui ui;
    // This offset puts the square's corner at (90, 610), the very point touched below; the corner
    // counts as inside.
    GameObject* behind = ui.element("Behind", ui.canvas, {-500, -300}, {100, 100});
    behind->addComponent<Image>();
    GameObject* dialog = ui.element("Dialog", ui.canvas, {0, 0}, {400, 200});
    dialog->addComponent<Backdrop>();
    auto* plate = dialog->addComponent<Image>();
    plate->raycastTarget = false;  // the shade takes the touch even so
    GameObject* ok = ui.element("Ok", dialog, {0, 0}, {100, 50});
    ok->addComponent<Image>();
    UILayout layout;
    layout.build(ui.rt, 1280, 720);
    // The dialog's own rectangle is where it is, the shade in front of all before it.
    expectRect(layout.find(dialog)->screen, {440, 260, 400, 200}, "dialog");
    EXPECT_EQ(layout.hitTest({90, 610}), dialog) << "what is behind the dialog still takes touches";
    EXPECT_EQ(layout.hitTest({640, 360}), ok);
    dialog->getComponent<Backdrop>()->setEnabled(false);
    layout.build(ui.rt, 1280, 720);
    EXPECT_EQ(layout.hitTest({90, 610}), behind);
}
