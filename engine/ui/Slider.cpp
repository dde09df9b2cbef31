/*
 * Keeps a number within a range and reports its changes. Value, range and whole-number setters all
 * go through write, which constrains the number and stays silent when the result is the same.
 * Drags and normalized writes are first converted to the slider's own range.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::constrain(float v) const {
    // Rounding comes before the clamp, so the range has the last word: with a maximum of 2.5, 2.7
    // rounds to 3 and ends at 2.5.
    if (wholeNumbers_) v = std::round(v);
    if (v < min_) return min_;
    if (v > max_) return max_;
    return v;
}

void Slider::write(float v, bool notify) {
    float next = constrain(v);
    if (next == value_) return;
    // Stored before the event is raised, so a listener that reads value() sees the new number.
    value_ = next;
    if (notify) onValueChanged.raise(value_);
}

void Slider::setValue(float v) { write(v, true); }
void Slider::setValueWithoutNotify(float v) { write(v, false); }

void Slider::setMinValue(float v) {
    min_ = v;
    // Writing the current value again pulls it into the new range and notifies only if that moved
    // it.
    write(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    write(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    write(value_, true);
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::setNormalizedValue(float t) { setValue(min_ + mathf::clamp01(t) * (max_ - min_)); }

void Slider::onDrag(const PointerEventData& e) {
    if (!interactable) return;
    auto* rt = getComponent<RectTransform>();
    float width = rt ? rt->size().x : 0.0f;
    if (width <= 0.0f) return;
    // On a slider 200 wide, a drag of 50 adds 0.25 of the range.
    setNormalizedValue(normalizedValue() + e.delta.x / width);
}

REGISTER_CLASS_AS(Slider, Component, "Slider") {
    // A scene's value must be clamped against the range it comes with; scene keys are applied
    // in name order (maxValue, minValue, value, wholeNumbers), so the range is in place first.
    property("minValue", &Slider::minValue, &Slider::setMinValue);
    info_.fields.back().serialized = true;
    property("maxValue", &Slider::maxValue, &Slider::setMaxValue);
    info_.fields.back().serialized = true;
    property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers);
    info_.fields.back().serialized = true;
    property("value", &Slider::value, &Slider::setValue);
    info_.fields.back().serialized = true;
    field("interactable", &Slider::interactable);
    property("normalizedValue", &Slider::normalizedValue, &Slider::setNormalizedValue);
}

}  // namespace engine
