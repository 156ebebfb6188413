/*
 * Describes colour and intensity as named fields and registers the light's type.
 */
#include "core/Light.h"

#include "core/Registry.h"

namespace core {

void Light::describe(TypeBuilder<Light>& t) { t.field("color", &Light::color).field("intensity", &Light::intensity); }

}  // namespace core

SNACKBOX_REGISTER(core::Light, "Light");
