/*
 * Publishes the view's three widget references by name; it adds no behaviour.
 */
#include "monetization/CrossPromoItemView.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(CrossPromoItemView, engine::Component) {
    field("icon", &CrossPromoItemView::icon);
    field("appName", &CrossPromoItemView::appName);
    field("btn", &CrossPromoItemView::btn);
}
