/*
 * Looks meshes up by asset address; each entry's shared pointer keeps that address from being
 * reused while it is a key.
 */
#include "app/ModelCache.h"

#include <exception>

#include "app/ModelFile.h"
#include "core/Log.h"

namespace app {

void ModelCache::dropUnused() {
    // A count of one means the entry itself is the last holder.
    std::erase_if(entries_, [](const auto& entry) { return entry.second.asset.use_count() == 1; });
}

const GpuMesh* ModelCache::get(const std::shared_ptr<const core::Model>& model) {
    if (auto it = entries_.find(model.get()); it != entries_.end()) return it->second.mesh.get();
    dropUnused();
    Entry entry{model, nullptr};
    try {
        entry.mesh = std::make_unique<GpuMesh>(loadModelFile(model->file));
    } catch (const std::exception& e) {  // the file's faults, and any the loader itself throws
        core::log::error(model->assetFile + ": models." + model->name + ".file: " + e.what());
    }
    // A null mesh is stored too, so a bad file is not decoded again.
    return entries_.emplace(model.get(), std::move(entry)).first->second.mesh.get();
}

}  // namespace app
