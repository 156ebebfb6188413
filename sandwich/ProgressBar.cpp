/*
 * Both methods add to the slider's present value, so repeated calls accumulate; neither touches
 * the slider's maximum.
 */
#include "sandwich/ProgressBar.h"

#include "core/Registration.h"

namespace Sandwich {

void ProgressBar::SetMaxValue(float value) {
    // Compared in double precision: a float 0.95 lies just below the double 0.95.
    float step = static_cast<double>(value) > 0.95 ? 1.0f : value;
    // From a value of 2, an argument of 0.5 asks for 2.5 and one of 0.97 asks for 3.
    bar->setValue(bar->value() + step);
}

void ProgressBar::HandleLevelPortionComplete() {
    core::log::info("Add 1");
    bar->setValue(bar->value() + 1);
}

void ProgressBar::describe(core::TypeBuilder<ProgressBar>& t) {
    t.field("bar", &ProgressBar::bar)
        .op("SetMaxValue", &ProgressBar::SetMaxValue)
        .op("HandleLevelPortionComplete", &ProgressBar::HandleLevelPortionComplete);
}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::ProgressBar, "Sandwich.ProgressBar");
