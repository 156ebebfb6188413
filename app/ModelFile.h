#pragma once
// Binary glTF models as one triangle list: every mesh of the file's scene, its
// node transforms applied, coloured by its vertex colours times its material's
// base colour factor (linear, as the file gives them). Nothing here needs GL.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/PrimitiveMesh.h"

namespace app {

struct ModelFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws ModelFileError saying what is wrong; any bytes at all give that or a mesh.
MeshData decodeModel(const std::vector<std::uint8_t>& glb);
// Reads and decodes the file; errors name it.
MeshData loadModelFile(const std::string& file);

}  // namespace app
