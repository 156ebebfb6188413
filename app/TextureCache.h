#pragma once
// GPU copies of the asset textures, made once per texture. The cache holds
// each asset, so its address cannot be reused while the copy exists; copies
// of textures nothing else holds any more (their asset file went with its
// scene) are let go when the next one is made.
#include <memory>
#include <unordered_map>
#include <vector>

#include "GlApi.h"

#include "core/Assets.h"

namespace app {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture's GL name; the plain white one for none.
    GLuint get(const std::shared_ptr<const core::Texture>& texture);
    // Whether any of its pixels lets what is behind show through.
    bool seeThrough(const std::shared_ptr<const core::Texture>& texture);
    GLuint white() const { return white_; }

private:
    void dropUnused();
    struct Entry {
        std::shared_ptr<const core::Texture> asset;
        GLuint name;
        bool seeThrough;
    };
    const Entry& entry(const std::shared_ptr<const core::Texture>& texture);
    GLuint white_ = 0;
    std::unordered_map<const core::Texture*, Entry> entries_;
};

// Uploads RGBA8 pixels (row 0 at the bottom, as GL reads them) as a repeating,
// mipmapped texture.
GLuint uploadRgbaTexture(const unsigned char* pixels, int width, int height);
// The next smaller mipmap level of RGBA8 pixels: half each side (at least 1),
// each pixel the rounded mean of the 2x2 block above it; an odd last row or
// column is left out, a side of one pixel is kept.
std::vector<unsigned char> halveRgba(const unsigned char* pixels, int width, int height);

}  // namespace app
