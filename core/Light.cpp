/*
 * Ties the light's fields to the names scene data uses for them and registers the component as
 * "Light"; a renamed string no longer matches existing data.
 */
#include "core/Light.h"

#include "core/Registry.h"

namespace core {

void Light::describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadowDistance", &Light::shadowDistance)
        .field("shadowStrength", &Light::shadowStrength)
        .field("ambientSky", &Light::ambientSky)
        .field("ambientGround", &Light::ambientGround)
        .field("rim", &Light::rim);
}

}  // namespace core

SNACKBOX_REGISTER(core::Light, "Light");
