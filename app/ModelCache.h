#pragma once
// GPU meshes of the model assets, each decoded from its file the first time it
// is drawn. A model that cannot be decoded logs one error line naming its
// file and asset and is drawn as its renderer's built-in mesh from then on.
// Like the texture cache, it holds each asset it has seen; meshes of models
// nothing else holds any more are let go when the next one is decoded.
#include <memory>
#include <unordered_map>

#include "app/PrimitiveMesh.h"
#include "core/Assets.h"

namespace app {

class ModelCache {
public:
    // The model's mesh, or null when its file would not decode.
    const GpuMesh* get(const std::shared_ptr<const core::Model>& model);

private:
    void dropUnused();
    struct Entry {
        std::shared_ptr<const core::Model> asset;
        std::unique_ptr<GpuMesh> mesh;  // null: the file is bad
    };
    std::unordered_map<const core::Model*, Entry> entries_;
};

}  // namespace app
