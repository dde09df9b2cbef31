// Slider: a value between a minimum and a maximum, used for health bars and progress. Every
// write is clamped to the range (and rounded when whole numbers are asked for), so game code
// can subtract freely and read the floor back.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Slider : public Component, public PointerHandler {
public:
    bool interactable = true;
    // Raised with the new value whenever a write changes it.
    Event<float> onValueChanged;

    [[nodiscard]] float value() const { return value_; }
    void setValue(float v);
    // Writes without raising onValueChanged (restoring saved state, say).
    void setValueWithoutNotify(float v);
    [[nodiscard]] float minValue() const { return min_; }
    void setMinValue(float v);
    [[nodiscard]] float maxValue() const { return max_; }
    void setMaxValue(float v);
    [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    // The value as a fraction of the range.
    [[nodiscard]] float normalizedValue() const;
    void setNormalizedValue(float t);

    [[nodiscard]] unsigned handledPointerEvents() const override { return kPointerDrags; }
    // Dragging along the slider's width moves the value proportionally.
    void onDrag(const PointerEventData& e) override;

private:
    [[nodiscard]] float constrain(float v) const;
    void write(float v, bool notify);

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
