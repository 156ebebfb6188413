#pragma once
// Draws a built-in mesh, or a model file in its place, with a material.
// Nothing is drawn (or decoded) in core: the front end reads these fields
// every frame.
#include <memory>

#include "core/Assets.h"
#include "core/Component.h"
#include "core/Describe.h"
#include "core/Math.h"

namespace core {

enum class MeshShape { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

class MeshRenderer : public Component {
public:
    MeshShape mesh = MeshShape::Cube;
    // Drawn instead of `mesh` when set; its own colours are multiplied by the material's.
    std::shared_ptr<Model> model;

    // The material as scene data gave it, shared with every renderer that
    // names the same asset; after material() it is this renderer's own copy.
    // Null draws with the default white material.
    std::shared_ptr<Material> sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material, for writing: the first call replaces the
    // shared material with a copy of it (or of the default), so a change of
    // colour or texture offset shows on this renderer only.
    Material& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

    // Applied in world space on top of the object's own transform when drawn:
    // a squash or a flight changes the look, never what physics or a rule reads.
    Mat4 drawAdjust{1};

    static void describe(TypeBuilder<MeshRenderer>& t);

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace core

SNACKBOX_ENUM(core::MeshShape, {core::MeshShape::Cube, "cube"}, {core::MeshShape::Sphere, "sphere"},
              {core::MeshShape::Cylinder, "cylinder"}, {core::MeshShape::Capsule, "capsule"},
              {core::MeshShape::Plane, "plane"}, {core::MeshShape::Quad, "quad"});
