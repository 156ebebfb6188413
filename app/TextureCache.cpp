#include "app/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace app {

GLuint uploadRgbaTexture(const unsigned char* pixels, int width, int height) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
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
        if (entry.name != white_) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white_);
}

void TextureCache::dropUnused() {
    std::erase_if(entries_, [this](const auto& entry) {
        if (entry.second.asset.use_count() > 1) return false;
        if (entry.second.name != white_) glDeleteTextures(1, &entry.second.name);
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
    int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(pixels.size() / 4))));
    GLuint name = white_;
    if (side > 0 && static_cast<std::size_t>(side) * side * 4 == pixels.size())
        name = uploadRgbaTexture(pixels.data(), side, side);
    bool seeThrough = std::any_of(texture->colors.begin(), texture->colors.end(), [](const core::Color& c) { return c.a < 1; });
    return entries_.emplace(texture.get(), Entry{texture, name, seeThrough}).first->second;
}

}  // namespace app
