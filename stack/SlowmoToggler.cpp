/*
 * Assigns the engine-wide time scale, a quarter or full speed; calling it twice with the same
 * value changes nothing further.
 */
#include "stack/SlowmoToggler.h"

#include "core/Registration.h"

namespace SandwichStack {

void SlowmoToggler::Slowmo(bool slowmo) { core::engine().setTimeScale(slowmo ? 0.25f : 1.0f); }

void SlowmoToggler::describe(core::TypeBuilder<SlowmoToggler>& t) { t.op("Slowmo", &SlowmoToggler::Slowmo); }

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::SlowmoToggler, "SandwichStack.SlowmoToggler");
