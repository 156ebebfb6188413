#pragma once
// Asset data named in scene files: procedural textures, sprites, materials,
// sky materials, audio clips (synthesised or OGG Vorbis files) and model
// files. Nothing here draws or plays.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"

namespace core {

struct Texture {
    std::string name;
    std::string kind = "solid";  // solid | checker | stripes | gradient | noise | disc
    std::vector<Color> colors;
    int size = 64;
    // RGBA8 pixels, row 0 at the bottom; made on first use.
    const std::vector<std::uint8_t>& pixels() const;

private:
    mutable std::vector<std::uint8_t> pixels_;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
};

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    std::shared_ptr<const Texture> texture;
    Vec2 textureOffset{0, 0};
};

// A binary glTF file; only the front end that draws it reads what is inside.
struct Model {
    std::string name;
    std::string file;       // as the asset file gives it, relative to the working folder
    std::string assetFile;  // the asset file that named it, for error lines
};

struct SkyMaterial {
    std::string name;
    Color top{0.5f, 0.7f, 1, 1};
    Color bottom{0.9f, 0.9f, 1, 1};
    // Things fade into the fog colour (the bottom colour unless given) from
    // fogStart to fogEnd units from the camera.
    Color fogColor{0.9f, 0.9f, 1, 1};
    float fogStart = 30, fogEnd = 90;
};

struct AudioClip {
    std::string name;
    std::string kind = "tone";  // tone | noise | chirp
    float frequency = 440;
    float to = 0;           // chirp end frequency
    float duration = 0.2f;  // of a synthesised kind; a file gives its own (length())
    float volume = 1;
    // An OGG Vorbis file in place of a synthesised kind, and the asset file
    // that named it (for error lines).
    std::string file;
    std::string definedIn;
    // Each play's pitch varies at random by up to this, at the sound device only.
    float variation = 0;
    // Played as the one music voice; its file is read only when played.
    bool music = false;
    static constexpr int kSampleRate = 22050;
    // 16-bit samples, channels interleaved; made or decoded on first use.
    // Empty when the file cannot be decoded (said once on the error log).
    const std::vector<std::int16_t>& samples() const;
    // Seconds: a file's read from its stream when first asked (0 when it cannot be read).
    float length() const;
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // A file clip's samples are there (or its file failed): samples() costs nothing.
    bool decoded() const { return file.empty() || !samples_.empty() || decodeFailed_; }
    // Takes samples decoded elsewhere (a long file spread over frames), or
    // notes why the file could not be decoded (said on the error log).
    void adoptSamples(std::vector<std::int16_t>&& samples, int channels, int sampleRate) const;
    void decodeFailed(const std::string& why) const;

private:
    void applyVolume() const;
    mutable std::vector<std::int16_t> samples_;
    mutable int channels_ = 1;
    mutable int sampleRate_ = kSampleRate;
    mutable bool decodeFailed_ = false;
    mutable bool lengthKnown_ = false;
    mutable float fileLength_ = 0;
};

// Asset kinds as the scene file's maps name them.
template <class A>
struct AssetKind;
template <>
struct AssetKind<Texture> {
    static constexpr const char* name = "texture";
};
template <>
struct AssetKind<Sprite> {
    static constexpr const char* name = "sprite";
};
template <>
struct AssetKind<Material> {
    static constexpr const char* name = "material";
};
template <>
struct AssetKind<Model> {
    static constexpr const char* name = "model";
};
template <>
struct AssetKind<SkyMaterial> {
    static constexpr const char* name = "sky material";
};
template <>
struct AssetKind<AudioClip> {
    static constexpr const char* name = "audio clip";
};

// Asset files loaded by the scenes that use them. An asset's name is unique
// per kind among the files loaded at one time. Unloading a file takes its
// assets out of the library; whatever already holds one keeps it.
class AssetLibrary {
public:
    // Reads one asset file, or counts one more user when it is loaded already.
    // Throws SceneFileError naming the file and the JSON path (or both files
    // when a name is already given by another); a bad file adds nothing.
    void load(const std::filesystem::path& file);
    // One user fewer; the last one takes the file's assets away.
    void unload(const std::filesystem::path& file);

    template <class A>
    std::shared_ptr<A> find(const std::string& name) const;

    std::shared_ptr<Texture> texture(const std::string& n) const;
    std::shared_ptr<Sprite> sprite(const std::string& n) const;
    std::shared_ptr<Material> material(const std::string& n) const;
    std::shared_ptr<SkyMaterial> sky(const std::string& n) const;
    std::shared_ptr<Model> model(const std::string& n) const;
    std::shared_ptr<AudioClip> clip(const std::string& n) const;

    // An asset and the file that defined it.
    template <class A>
    struct Entry {
        std::shared_ptr<A> asset;
        std::string file;
    };
    template <class A>
    using Map = std::map<std::string, Entry<A>>;

private:
    void read(const std::string& file);
    std::map<std::string, int> files_;  // loaded file -> its users
    Map<Texture> textures_;
    Map<Sprite> sprites_;
    Map<Material> materials_;
    Map<SkyMaterial> skies_;
    Map<Model> models_;
    Map<AudioClip> clips_;
};

template <>
std::shared_ptr<Texture> AssetLibrary::find<Texture>(const std::string&) const;
template <>
std::shared_ptr<Sprite> AssetLibrary::find<Sprite>(const std::string&) const;
template <>
std::shared_ptr<Material> AssetLibrary::find<Material>(const std::string&) const;
template <>
std::shared_ptr<SkyMaterial> AssetLibrary::find<SkyMaterial>(const std::string&) const;
template <>
std::shared_ptr<Model> AssetLibrary::find<Model>(const std::string&) const;
template <>
std::shared_ptr<AudioClip> AssetLibrary::find<AudioClip>(const std::string&) const;

}  // namespace core
