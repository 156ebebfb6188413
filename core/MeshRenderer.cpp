/*
 * Keeps a renderer on a shared material until material() is called for writing, which swaps in a
 * private copy.
 */
#include "core/MeshRenderer.h"

#include "core/Registry.h"

namespace core {

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    // Without this reset, the next material() call would skip the copy and hand out the shared
    // object for writing.
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        auto own = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        if (!material_) own->name = "Default";
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("model", &MeshRenderer::model)
        .property("material", &MeshRenderer::sharedMaterial, &MeshRenderer::setSharedMaterial);
}

}  // namespace core

SNACKBOX_REGISTER(core::MeshRenderer, "MeshRenderer");
