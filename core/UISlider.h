#pragma once
// A horizontal UI slider: dragging across its UIRect sets the value from the
// pointer's x. The value always stays inside min..max (either order), rounded
// to whole numbers when `wholeNumbers` is set.
#include "core/Component.h"
#include "core/Describe.h"

namespace core {

class UISlider : public Component {
public:
    float min = 0;
    float max = 1;
    bool wholeNumbers = false;
    // A slider that is not interactable takes no presses.
    bool interactable = true;

    float value() const { return fitted(value_); }
    void setValue(float v) { value_ = fitted(v); }
    // 0 at min, 1 at max.
    float normalizedValue() const;
    // Sets the value as a drag to screen x (pixels) would: left edge of the
    // rect is min, right edge max. Needs a UIRect on the object.
    void dragTo(float screenX);

protected:
    void onCreated() override { value_ = fitted(value_); }

public:
    static void describe(TypeBuilder<UISlider>& t);

private:
    float fitted(float v) const;
    float value_ = 0;
};

}  // namespace core
