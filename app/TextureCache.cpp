/*
 * Makes GL textures with a full mipmap chain from asset pixels and remembers them by the asset's
 * address. get() and seeThrough() both go through entry(), which uploads on first sight and
 * answers from the map afterwards. Everything here, the constructor included, needs a current GL
 * context.
 */
#include "app/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "app/GlState.h"

namespace app {

std::vector<unsigned char> halveRgba(const unsigned char* pixels, int width, int height) {
    int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    auto at = [&](int x, int y, int c) {
        return int(
            pixels[(static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)) * 4 + c]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                // The capped coordinates matter only for a side of one pixel, where the same row
                // or column is read twice.
                int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                          at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: values 1, 2, 2 and 2 sum to 7 and give 2, not 1.
                out[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<unsigned char>((sum + 2) / 4);
            }
    return out;
}

GLuint uploadRgbaTexture(const unsigned char* pixels, int width, int height) {
    GLuint name = 0;
    glGenTextures(1, &name);
    currentGlState().bindTexture(0, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The smaller levels are made here: the software driver's glGenerateMipmap
    // first builds a blit program, which cost the first picture tens of milliseconds.
    std::vector<unsigned char> level;
    // The chain must reach 1x1 or the mipmapped filter finds the texture incomplete. An 8x2
    // picture goes 4x1, 2x1, 1x1. The sizes are halved after the call, by the same rule halveRgba
    // uses.
    for (int i = 1; width > 1 || height > 1; ++i) {
        level = halveRgba(level.empty() ? pixels : level.data(), width, height);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Procedural patterns are small: keep their cells crisp up close.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = uploadRgbaTexture(white, 1, 1);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_)
        if (entry.name != white_) currentGlState().deleteTexture(entry.name);
    currentGlState().deleteTexture(white_);
}

void TextureCache::dropUnused() {
    std::erase_if(entries_, [this](const auto& entry) {
        // One of the owners is the cache itself, so a count of 1 means that nobody else holds the
        // asset.
        if (entry.second.asset.use_count() > 1) return false;
        if (entry.second.name != white_) currentGlState().deleteTexture(entry.second.name);
        return true;
    });
}

GLuint TextureCache::get(const std::shared_ptr<const core::Texture>& texture) {
    return texture ? entry(texture).name : white_;
}

bool TextureCache::seeThrough(const std::shared_ptr<const core::Texture>& texture) {
    return texture && entry(texture).seeThrough;
}

const TextureCache::Entry& TextureCache::entry(const std::shared_ptr<const core::Texture>& texture) {
    auto it = entries_.find(texture.get());
    if (it != entries_.end()) return it->second;
    // New textures come with a loaded scene, when the old scene's have just gone.
    dropUnused();
    const auto& pixels = texture->pixels();
    // Only the byte count is known, so the picture is taken to be square: 64 bytes are 16 pixels
    // and a side of 4. With 60 bytes the rounded side is 4 as well, but 4x4x4 is not 60, and the
    // texture falls back to white.
    int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(pixels.size() / 4))));
    GLuint name = white_;
    if (side > 0 && static_cast<std::size_t>(side) * side * 4 == pixels.size())
        name = uploadRgbaTexture(pixels.data(), side, side);
    bool seeThrough =
        std::any_of(texture->colors.begin(), texture->colors.end(), [](const core::Color& c) { return c.a < 1; });
    // Stored even when it fell back to white, so the check and the scan of the colours run once
    // per asset. Changes made to the asset later are not seen.
    return entries_.emplace(texture.get(), Entry{texture, name, seeThrough}).first->second;
}

}  // namespace app
