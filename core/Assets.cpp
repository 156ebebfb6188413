/*
 * Loads named assets from JSON files into one map per kind, and makes texture pixels and sound
 * samples when they are first asked for. AssetLibrary counts the users of each file: the first
 * load parses it through read(), and the last unload drops the entries tagged with it. read()
 * fills copies of the maps and moves them back once the whole file has passed its checks. Texture
 * and AudioClip keep their results in mutable members, so their const methods do the work on the
 * first call and return stored data later.
 */
#include "core/Assets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/AudioDecode.h"
#include "core/JsonFile.h"
#include "core/Log.h"
#include "core/SceneLoader.h"

namespace core {

using json = nlohmann::json;

namespace {

// Clamping comes before scaling because readColor accepts components outside 0..1, which would not
// fit the byte: 1.5 gives 255 and -0.2 gives 0. 0.5 scales to 127.5 and rounds to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// The index wraps, so callers need not check it: with two colours, index 3 gives the second. An
// empty list means white.
Color colorAt(const std::vector<Color>& colors, std::size_t i) {
    if (colors.empty()) return {1, 1, 1, 1};
    return colors[i % colors.size()];
}

// Small deterministic hash noise, so textures look the same on every run.
float hashNoise(int x, int y) {
    // Worked in unsigned 32-bit arithmetic, where overflow wraps by definition; signed overflow
    // would be undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits become a float from 0 to 1, both ends included.
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// A round dot filling the texture: the first colour inside, a rim of the
// second (when given) around it, clear outside, each edge smoothed over a pixel.
Color discAt(const std::vector<Color>& colors, int x, int y, int n) {
    // Distances run from pixel centres. With n = 64, half is 32 and pixel (0, 32) lies at (-31.5,
    // 0.5) from the middle, so fromEdge is about 0.5 and the pixel gets the rim colour at about
    // half alpha.
    float half = static_cast<float>(n) * 0.5f;
    float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
    float fromEdge = half - std::sqrt(dx * dx + dy * dy);  // pixels inside the rim's outer edge
    Color fill = colorAt(colors, 0);
    Color rim = colors.size() > 1 ? colors[1] : fill;
    // The rim is 5.76 pixels wide at n = 64 and never thinner than one pixel. With a single colour
    // the width is 0 and rim equals fill, so the blend below changes nothing.
    float rimWidth = colors.size() > 1 ? std::max(1.0f, static_cast<float>(n) * 0.09f) : 0;
    // Pure rim up to rimWidth, pure fill from one pixel further in: 5.76 and 6.76 at n = 64.
    Color c = lerp(rim, fill, clamp01(fromEdge - rimWidth));
    // Outside the circle fromEdge is negative, which clamps to an alpha of 0.
    c.a *= clamp01(fromEdge);
    return c;
}

// Callers go straight on to use the value after their check, so this must throw and never return.
[[noreturn]] void bad(const std::string& file, const std::string& path, const std::string& expected, const json& got) {
    throw SceneFileError(file + ": " + path + ": expected " + expected + ", got " + describeJson(got));
}

bool fitsFloat(const json& j) {
    // The range is tested as a double, before any conversion, because converting a double beyond
    // the float range is undefined: 1e300 is refused here.
    return j.is_number() && std::isfinite(j.get<double>()) &&
           std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

Color readColor(const std::string& file, const std::string& path, const json& j) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) bad(file, path, "a colour [r, g, b(, a)]", j);
    // Starting from ones makes a colour given as three numbers opaque.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!fitsFloat(j[i])) bad(file, path, "a colour [r, g, b(, a)]", j);
        v[i] = j[i].get<float>();
    }
    return {v[0], v[1], v[2], v[3]};
}

float readNumber(const std::string& file, const std::string& path, const json& j) {
    if (!fitsFloat(j)) bad(file, path, "a number a float can hold", j);
    return j.get<float>();
}

int readSize(const std::string& file, const std::string& path, const json& j) {
    // The JSON number must be an integer, so 64.0 is refused like 64.5. The range is tested as
    // long long, so a value too big for an int is refused before get<int>() could cut it down.
    if (!j.is_number_integer() || j.get<long long>() < 1 || j.get<long long>() > 1024)
        bad(file, path, "a whole number of pixels from 1 to 1024", j);
    return j.get<int>();
}

// Adds what one file defines to `into`; a name some other loaded file gives
// an asset of that kind is an error naming both.
template <class A>
void define(AssetLibrary::Map<A>& into, const std::string& file, const std::string& path, const std::string& name,
            std::shared_ptr<A> asset) {
    auto it = into.find(name);
    if (it != into.end() && it->second.file != file)
        throw SceneFileError(file + ": " + path + ": the " + AssetKind<A>::name + " \"" + name +
                             "\" is also defined by " + it->second.file);
    into[name] = {std::move(asset), file};
}

template <class A>
void forget(AssetLibrary::Map<A>& from, const std::string& file) {
    std::erase_if(from, [&](const auto& entry) { return entry.second.file == file; });
}

std::string readString(const std::string& file, const std::string& path, const json& j) {
    if (!j.is_string()) bad(file, path, "a string", j);
    return j.get<std::string>();
}

void checkKeys(const std::string& file, const std::string& path, const json& j,
               std::initializer_list<const char*> keys) {
    if (!j.is_object()) bad(file, path, "an object", j);
    for (auto& item : j.items()) {
        const std::string& k = item.key();
        // An unknown key is an error, so a misspelt one stops the load instead of quietly leaving
        // a default in place.
        if (std::none_of(keys.begin(), keys.end(), [&](const char* n) { return k == n; }))
            bad(file, path + "." + k, "a known key", json(k));
    }
}

// What is wrong with the start of a sound file, or "" when it opens as an OGG stream.
std::string oggMagicProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be opened";
    char magic[4] = {};
    // A file shorter than four bytes fails the read and gets the same answer. Only this marker is
    // checked, so damage further on shows up when the clip is probed or decoded.
    if (!in.read(magic, 4) || std::memcmp(magic, "OggS", 4) != 0) return "is not an OGG stream";
    return "";
}

}  // namespace

const std::vector<std::uint8_t>& Texture::pixels() const {
    // A filled buffer doubles as the "already made" mark. Changing kind, colors or size after the
    // first call therefore has no effect on the pixels.
    if (!pixels_.empty()) return pixels_;
    // size is a public field that code can set without passing readSize, so it is bounded again;
    // at least one pixel also keeps the buffer from staying empty.
    int n = std::clamp(size, 1, 1024);
    pixels_.resize(static_cast<std::size_t>(n) * n * 4);
    int cells = std::max<int>(2, static_cast<int>(colors.size()));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Color c;
            if (kind == "checker") {
                // At 64 pixels this gives eight cells of 8 pixels a side. Below 8 pixels n / 8 is
                // 0, and the minimum of 1 prevents a division by zero.
                int cell = std::max(1, n / 8);
                c = colorAt(colors, static_cast<std::size_t>((x / cell + y / cell) % 2));
            } else if (kind == "stripes") {
                // Each colour gets two bands when the width divides evenly: 64 pixels and two
                // colours give bands of 16 in the order 0, 1, 0, 1. Otherwise there are extra
                // bands, for which colorAt wraps round.
                int band = std::max(1, n / (cells * 2));
                c = colorAt(colors, static_cast<std::size_t>(x / band));
            } else if (kind == "gradient") {
                // t is 0 on the bottom row and 1 on the top one, so the first colour is at the
                // bottom and the last at the top; colours between them are not used. A one-pixel
                // texture would divide by zero, so it takes t = 0.
                float t = n > 1 ? static_cast<float>(y) / static_cast<float>(n - 1) : 0;
                c = lerp(colorAt(colors, 0), colorAt(colors, colors.size() > 1 ? colors.size() - 1 : 0), t);
            } else if (kind == "noise") {
                // With a single colour, index 1 wraps back to it and the texture comes out flat.
                c = lerp(colorAt(colors, 0), colorAt(colors, 1), hashNoise(x, y));
            } else if (kind == "disc") {
                c = discAt(colors, x, y, n);
            } else {
                c = colorAt(colors, 0);
            }
            auto* p = &pixels_[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = toByte(c.r);
            p[1] = toByte(c.g);
            p[2] = toByte(c.b);
            p[3] = toByte(c.a);
        }
    return pixels_;
}

void AudioClip::applyVolume() const {
    if (volume == 1) return;
    // Scales the stored samples in place, so it may run only once for each decoded set, or the
    // volume is applied twice. At volume 2 a sample of 20000 becomes 40000 and is held at 32767
    // instead of wrapping to a negative value.
    for (auto& v : samples_) v = static_cast<std::int16_t>(std::clamp(std::lround(v * volume), -32768L, 32767L));
}

void AudioClip::adoptSamples(std::vector<std::int16_t>&& samples, int channels, int sampleRate) const {
    samples_ = std::move(samples);
    channels_ = channels;
    sampleRate_ = sampleRate;
    // Empty samples have to be recorded as a failure; otherwise samples() would take the clip for
    // one not yet decoded and decode the file again on each call.
    if (samples_.empty()) {
        decodeFailed("holds no samples");
        return;
    }
    applyVolume();
}

void AudioClip::decodeFailed(const std::string& why) const {
    // This flag stops samples() and length() from trying the file again, which also keeps them
    // from repeating the log line.
    decodeFailed_ = true;
    samples_.clear();
    log::error(definedIn + ": clips." + name + ".file: \"" + file + "\" " + why);
}

float AudioClip::length() const {
    if (file.empty()) return duration;
    if (lengthKnown_) return fileLength_;
    // Set before the work, so a file that cannot be read is probed once and answers 0 from then
    // on.
    lengthKnown_ = true;
    // Samples already in memory save opening the file. Dividing by the channels turns interleaved
    // samples into frames: 88200 stereo samples are 44100 frames, which last one second at 44100
    // Hz.
    if (!samples_.empty()) {
        fileLength_ =
            static_cast<float>(samples_.size() / static_cast<std::size_t>(channels_)) / static_cast<float>(sampleRate_);
        return fileLength_;
    }
    AudioStreamInfo info;
    std::string why;
    // After an earlier decode failure the probe is skipped and why stays empty, so nothing more is
    // logged. A probe that fails with a reason marks the clip as failed, and samples() then
    // returns its empty buffer without decoding.
    if (!decodeFailed_ && probeOggVorbis(file, info, why))
        fileLength_ = static_cast<float>(info.frames) / static_cast<float>(info.sampleRate);
    if (!why.empty()) decodeFailed(why);
    return fileLength_;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (!samples_.empty() || decodeFailed_) return samples_;
    if (!file.empty()) {
        AudioStreamInfo info;
        std::string why;
        std::vector<std::int16_t> decodedSamples;
        if (decodeOggVorbis(file, info, decodedSamples, why))
            adoptSamples(std::move(decodedSamples), info.channels, info.sampleRate);
        else
            decodeFailed(why);
        return samples_;
    }
    // Bounds the buffer: 10 seconds make 220500 samples and the default 0.2 makes 4410. The lower
    // bound still gives 220, so the buffer is never empty and the test at the top recognises it
    // next time.
    float seconds = std::clamp(duration, 0.01f, 10.0f);
    int count = static_cast<int>(seconds * kSampleRate);
    samples_.resize(static_cast<std::size_t>(count));
    double phase = 0;
    // The fixed seed gives a noise clip the same samples on every run.
    std::uint32_t noise = 0x12345678u;
    for (int i = 0; i < count; ++i) {
        // t runs from 0 to just under 1. The envelope rises over the first fortieth of the clip,
        // about 110 of 4410 samples, and its squared fall is down to a quarter by the middle.
        float t = static_cast<float>(i) / static_cast<float>(count);
        // A short attack and a smooth decay keep clicks out.
        float envelope = std::min(1.0f, t * 40.0f) * (1.0f - t) * (1.0f - t);
        float s;
        if (kind == "noise") {
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^23 give 0 to just under 2, which the subtraction moves
            // to the range from -1 to just under 1.
            s = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        } else {
            float f = kind == "chirp" ? frequency + (to - frequency) * t : frequency;
            // The phase is summed sample by sample because a chirp's frequency changes as it goes:
            // from 400 to 800, f is 600 at the middle. Summing keeps the wave continuous through
            // the sweep.
            phase += 2.0 * 3.14159265358979 * f / kSampleRate;
            s = static_cast<float>(std::sin(phase));
        }
        // Volume is applied here, before the clamp, so synthesised samples must not go through
        // applyVolume() as well. The peak of 32000 stays inside the 16-bit limit of 32767.
        samples_[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(std::clamp(s * envelope * volume, -1.0f, 1.0f) * 32000.0f));
    }
    return samples_;
}

// An unknown name gives a null pointer, not an error, so callers of find() and its named forms
// have to test the result.
template <class A>
static std::shared_ptr<A> lookup(const AssetLibrary::Map<A>& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.asset;
}

// find() has no general definition, so each asset kind needs its own specialisation to tie it to
// its map. A new kind also needs an AssetKind name, a forget() call in unload() and a section in
// read().
template <>
std::shared_ptr<Texture> AssetLibrary::find<Texture>(const std::string& n) const {
    return lookup<Texture>(textures_, n);
}
template <>
std::shared_ptr<Sprite> AssetLibrary::find<Sprite>(const std::string& n) const {
    return lookup<Sprite>(sprites_, n);
}
template <>
std::shared_ptr<Material> AssetLibrary::find<Material>(const std::string& n) const {
    return lookup<Material>(materials_, n);
}
template <>
std::shared_ptr<SkyMaterial> AssetLibrary::find<SkyMaterial>(const std::string& n) const {
    return lookup<SkyMaterial>(skies_, n);
}
template <>
std::shared_ptr<Model> AssetLibrary::find<Model>(const std::string& n) const {
    return lookup<Model>(models_, n);
}
template <>
std::shared_ptr<AudioClip> AssetLibrary::find<AudioClip>(const std::string& n) const {
    return lookup<AudioClip>(clips_, n);
}

std::shared_ptr<Texture> AssetLibrary::texture(const std::string& n) const { return find<Texture>(n); }
std::shared_ptr<Sprite> AssetLibrary::sprite(const std::string& n) const { return find<Sprite>(n); }
std::shared_ptr<Material> AssetLibrary::material(const std::string& n) const { return find<Material>(n); }
std::shared_ptr<SkyMaterial> AssetLibrary::sky(const std::string& n) const { return find<SkyMaterial>(n); }
std::shared_ptr<Model> AssetLibrary::model(const std::string& n) const { return find<Model>(n); }
std::shared_ptr<AudioClip> AssetLibrary::clip(const std::string& n) const { return find<AudioClip>(n); }

void AssetLibrary::load(const std::filesystem::path& path) {
    std::string file = path.string();
    // Files are counted by the path's text as given, without normalising it. load() and unload()
    // must therefore be passed the same spelling to meet on one count.
    if (auto it = files_.find(file); it != files_.end()) {
        ++it->second;
        return;
    }
    // The count is entered only after read() succeeds; if it throws, the file stays unknown and a
    // later load reads it again.
    read(file);
    files_[file] = 1;
}

void AssetLibrary::unload(const std::filesystem::path& path) {
    auto it = files_.find(path.string());
    // An unknown file is ignored. Otherwise the count drops by one even when this returns early:
    // with two users the first unload leaves 1 and keeps the assets, and the second reaches 0 and
    // goes on.
    if (it == files_.end() || --it->second > 0) return;
    // forget() receives a reference to the key inside files_, so that entry has to be erased last.
    forget(textures_, it->first);
    forget(sprites_, it->first);
    forget(materials_, it->first);
    forget(skies_, it->first);
    forget(models_, it->first);
    forget(clips_, it->first);
    files_.erase(it);
}

void AssetLibrary::read(const std::string& file) {
    json j = readJsonFile(file);
    checkKeys(file, "(top)", j, {"textures", "sprites", "materials", "skies", "clips", "models"});
    // Everything is read before anything is kept, so a bad file adds nothing.
    auto textures = textures_;
    auto sprites = sprites_;
    auto materials = materials_;
    auto skies = skies_;
    auto models = models_;
    auto clips = clips_;
    // Searches the working copy, which holds textures from files loaded earlier and from this one.
    // The textures section must therefore be read before sprites and materials, and a file that
    // borrows another's texture must be loaded after it.
    auto textureNamed = [&](const std::string& p, const json& v) {
        std::string n = readString(file, p, v);
        auto it = textures.find(n);
        if (it == textures.end()) bad(file, p, "a known texture", v);
        return it->second.asset;
    };
    if (j.contains("textures"))
        for (auto& [name, t] : j["textures"].items()) {
            std::string p = "textures." + name;
            checkKeys(file, p, t, {"kind", "colors", "size"});
            auto tex = std::make_shared<Texture>();
            tex->name = name;
            if (t.contains("kind")) {
                tex->kind = readString(file, p + ".kind", t["kind"]);
                // This list and the branches in Texture::pixels() must agree: a kind added only
                // here would be drawn as solid.
                static const char* kinds[] = {"solid", "checker", "stripes", "gradient", "noise", "disc"};
                if (std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return tex->kind == k; }))
                    bad(file, p + ".kind", "solid, checker, stripes, gradient, noise or disc", t["kind"]);
            }
            if (t.contains("colors")) {
                if (!t["colors"].is_array()) bad(file, p + ".colors", "an array of colours", t["colors"]);
                for (std::size_t i = 0; i < t["colors"].size(); ++i)
                    tex->colors.push_back(readColor(file, p + ".colors[" + std::to_string(i) + "]", t["colors"][i]));
            }
            if (t.contains("size")) tex->size = readSize(file, p + ".size", t["size"]);
            define(textures, file, p, name, tex);
        }
    if (j.contains("sprites"))
        for (auto& [name, s] : j["sprites"].items()) {
            std::string p = "sprites." + name;
            checkKeys(file, p, s, {"texture"});
            auto sp = std::make_shared<Sprite>();
            sp->name = name;
            if (s.contains("texture")) sp->texture = textureNamed(p + ".texture", s["texture"]);
            define(sprites, file, p, name, sp);
        }
    if (j.contains("materials"))
        for (auto& [name, m] : j["materials"].items()) {
            std::string p = "materials." + name;
            checkKeys(file, p, m, {"color", "texture"});
            auto mat = std::make_shared<Material>();
            mat->name = name;
            if (m.contains("color")) mat->color = readColor(file, p + ".color", m["color"]);
            if (m.contains("texture")) mat->texture = textureNamed(p + ".texture", m["texture"]);
            define(materials, file, p, name, mat);
        }
    if (j.contains("models"))
        for (auto& [name, m] : j["models"].items()) {
            std::string p = "models." + name;
            checkKeys(file, p, m, {"file"});
            if (!m.contains("file")) bad(file, p + ".file", "the model's .glb file", json());
            auto model = std::make_shared<Model>();
            model->name = name;
            model->file = readString(file, p + ".file", m["file"]);
            model->assetFile = file;
            // Only its existence is checked here: a run that never draws never decodes it.
            std::error_code error;
            // The error_code form reports a failed lookup as false instead of throwing its own
            // exception, so that case also ends in bad() with the JSON path.
            if (!std::filesystem::is_regular_file(model->file, error))
                bad(file, p + ".file", "an existing file", m["file"]);
            define(models, file, p, name, model);
        }
    if (j.contains("skies"))
        for (auto& [name, s] : j["skies"].items()) {
            std::string p = "skies." + name;
            checkKeys(file, p, s, {"top", "bottom", "fogColor", "fogStart", "fogEnd"});
            auto sky = std::make_shared<SkyMaterial>();
            sky->name = name;
            if (s.contains("top")) sky->top = readColor(file, p + ".top", s["top"]);
            if (s.contains("bottom")) sky->bottom = readColor(file, p + ".bottom", s["bottom"]);
            // Must come after bottom is read, since that colour is the default for the fog.
            sky->fogColor = s.contains("fogColor") ? readColor(file, p + ".fogColor", s["fogColor"]) : sky->bottom;
            if (s.contains("fogStart")) sky->fogStart = readNumber(file, p + ".fogStart", s["fogStart"]);
            if (s.contains("fogEnd")) sky->fogEnd = readNumber(file, p + ".fogEnd", s["fogEnd"]);
            // Also refuses equal distances. Missing values count with their defaults of 30 and 90,
            // so a fogStart of 100 alone fails against 90. The error names fogEnd if the file
            // gives it; otherwise fogStart must be present, because the defaults pass.
            if (!(sky->fogEnd > sky->fogStart)) {
                if (s.contains("fogEnd"))
                    bad(file, p + ".fogEnd", "a distance beyond fogStart (" + formatFloat(sky->fogStart) + ")",
                        s["fogEnd"]);
                bad(file, p + ".fogStart", "a distance before fogEnd (" + formatFloat(sky->fogEnd) + ")",
                    s["fogStart"]);
            }
            define(skies, file, p, name, sky);
        }
    if (j.contains("clips"))
        for (auto& [name, c] : j["clips"].items()) {
            std::string p = "clips." + name;
            checkKeys(file, p, c, {"kind", "frequency", "to", "duration", "volume", "file", "variation", "music"});
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            clip->definedIn = file;
            if (c.contains("kind")) {
                clip->kind = readString(file, p + ".kind", c["kind"]);
                // Must match the kinds that AudioClip::samples() tells apart, where anything other
                // than noise or chirp sounds as a plain tone.
                if (clip->kind != "tone" && clip->kind != "noise" && clip->kind != "chirp")
                    bad(file, p + ".kind", "tone, noise or chirp", c["kind"]);
            }
            if (c.contains("frequency")) clip->frequency = readNumber(file, p + ".frequency", c["frequency"]);
            if (c.contains("to")) clip->to = readNumber(file, p + ".to", c["to"]);
            if (c.contains("duration")) clip->duration = readNumber(file, p + ".duration", c["duration"]);
            if (c.contains("volume")) clip->volume = readNumber(file, p + ".volume", c["volume"]);
            if (c.contains("variation")) {
                clip->variation = readNumber(file, p + ".variation", c["variation"]);
                if (clip->variation < 0 || clip->variation > 0.5f)
                    bad(file, p + ".variation", "a number from 0 to 0.5", c["variation"]);
            }
            if (c.contains("music")) {
                if (!c["music"].is_boolean()) bad(file, p + ".music", "true or false", c["music"]);
                clip->music = c["music"].get<bool>();
            }
            if (c.contains("file")) {
                // A file replaces the synthesised sound, so a kind beside it would be a
                // contradiction and is refused.
                if (c.contains("kind")) bad(file, p + ".kind", "no kind beside a file", c["kind"]);
                clip->file = readString(file, p + ".file", c["file"]);
                // Music is read when it plays (the browser fetches it then). An
                // effect's file must be there and start as an OGG stream; it is
                // read when first played, so a scene load stays quick.
                if (!clip->music) {
                    std::string why = oggMagicProblem(clip->file);
                    if (!why.empty()) throw SceneFileError(file + ": " + p + ".file: \"" + clip->file + "\" " + why);
                }
            } else if (clip->music) {
                bad(file, p + ".music", "a file beside it", c["music"]);
            }
            define(clips, file, p, name, clip);
        }
    // No check follows this point, so the members change together or not at all. Code that can
    // reject the file belongs above these moves.
    textures_ = std::move(textures);
    sprites_ = std::move(sprites);
    materials_ = std::move(materials);
    skies_ = std::move(skies);
    models_ = std::move(models);
    clips_ = std::move(clips);
}

}  // namespace core
