/*
 * Checks the way from sound file to playable samples, first with asset files written for the test,
 * then with the shipped sounds. The ClipFiles tests load a small asset file into a library and
 * look at the clip or the exact error; an effect's file is checked at load, with deeper damage
 * showing only when its samples are wanted, while a music file is left alone until then. The last
 * test decodes the clips of two shipped asset files and measures their sample values. Shipped
 * paths are relative, so the tests must run from the directory that holds assets.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/Assets.h"
#include "core/AudioDecode.h"
#include "core/SceneLoader.h"
#include "support/LogCapture.h"

namespace {

const std::string kShippedEffect = "assets/sounds/ui_tap.ogg";
// Has to be over 10000 bytes, which its test asserts, so that its audio can be garbled with the
// headers left whole.
const std::string kLongerEffect = "assets/sounds/tower_fall.ogg";

// The file with a comment length far past its end, which the decoder would trust.
std::string lyingComments(std::string bytes) {
    auto pageLength = [&](std::size_t at) {
        // An Ogg page has a 27-byte header whose last byte counts the segments, then one length
        // byte per segment, then the data. One segment of 30 bytes gives 27 + 1 + 30 = 58.
        std::size_t segments = static_cast<unsigned char>(bytes[at + 26]), length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) length += static_cast<unsigned char>(bytes[at + 27 + i]);
        return length;
    };
    // The first page holds only the identification header, so the comment header begins on the
    // page after it.
    std::size_t second = pageLength(0);
    // Skips the page header, its segment table and the 7 bytes of packet type and "vorbis"; the
    // four-byte vendor length comes next.
    std::size_t vendorLength = second + 27 + static_cast<unsigned char>(bytes[second + 26]) + 7;
    // Confirms that the offset really points into a comment header, so a sound encoded with
    // another layout is reported here.
    EXPECT_EQ(bytes.substr(vendorLength - 7, 7), "\x03vorbis");
    // Little-endian 0x7fffffff, the largest positive 32-bit length. None of the four bytes is
    // zero, so the literal is taken whole.
    bytes.replace(vendorLength, 4, "\xff\xff\xff\x7f");
    return bytes;
}

class ClipFiles : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("snackbox-clips-" + std::to_string(::getpid()));
    core::AssetLibrary library;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps the bytes as they are; the stream closes at the end of the statement,
        // so the file can be read back at once.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    static std::string bytesOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The load error of an asset file with one clip "x", or "" when it loads.
    std::string loadError(const std::string& clip) {
        // `clip` is raw JSON for the entry: {"file": 3} becomes {"clips": {"x": {"file": 3}}}.
        write("assets.json", R"({"clips": {"x": )" + clip + "}}");
        try {
            library.load(path("assets.json"));
        } catch (const core::SceneFileError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(ClipFiles, AFileClipTakesItsLengthFromTheFileAndMusicIsNotReadAtLoad) {
    ASSERT_EQ(loadError(R"({"file": ")" + kShippedEffect + R"(", "variation": 0.1})"), "");
    auto x = library.clip("x");
    EXPECT_FLOAT_EQ(x->variation, 0.1f);
    EXPECT_FALSE(x->music);
    float seconds = x->length();
    EXPECT_GT(seconds, 0.01f);
    EXPECT_LT(seconds, 1.0f);
    // Dividing samples by the rate gives seconds only for a mono clip; with two channels it would
    // come out twice too long. The channel count is checked next.
    EXPECT_EQ(static_cast<float>(x->samples().size()) / static_cast<float>(x->sampleRate()), seconds);
    EXPECT_EQ(x->channels(), 1);

    // A browser fetches music later: a file not there yet is no load error.
    library.unload(path("assets.json"));
    EXPECT_EQ(loadError(R"({"file": "not/yet/here.ogg", "music": true})"), "");
    EXPECT_TRUE(library.clip("x")->music);
}

TEST_F(ClipFiles, BadEntriesNameTheFileAndTheField) {
    // A file that exists but is not audio, to tell that error from the one for a missing file.
    write("text.ogg", "just some words, no audio at all");
    std::string at = path("assets.json") + ": clips.x.";
    struct Case {
        std::string clip, error;
    };
    const Case cases[] = {
        {R"({"file": "nowhere.ogg"})", at + "file: \"nowhere.ogg\" cannot be opened"},
        {R"({"file": ")" + path("text.ogg") + R"("})", at + "file: \"" + path("text.ogg") + "\" is not an OGG stream"},
        {R"({"file": 3})", at + "file: expected a string, got 3"},
        {R"({"kind": "tone", "file": ")" + kShippedEffect + R"("})",
         at + "kind: expected no kind beside a file, got \"tone\""},
        {R"({"variation": 0.6})", at + "variation: expected a number from 0 to 0.5, got 0.6"},
        {R"({"variation": -0.1})", at + "variation: expected a number from 0 to 0.5, got -0.1"},
        {R"({"music": true})", at + "music: expected a file beside it, got true"},
        {R"({"music": "yes", "file": "m.ogg"})", at + "music: expected true or false, got \"yes\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(loadError(c.clip), c.error);
        // A rejected entry leaves no clip behind, so the next round starts without an "x" in the
        // library.
        EXPECT_EQ(library.clip("x"), nullptr);
    }
}

TEST_F(ClipFiles, ADamagedFileCostsItsSoundWithOneErrorLine) {
    std::string bytes = bytesOf(kLongerEffect);
    ASSERT_GT(bytes.size(), 10000u);
    // Headers intact, the audio pages garbled.
    std::string garbled = bytes;
    // XOR with a non-zero value changes each byte it touches, here every seventh from 5000 on. The
    // headers lie before that point.
    for (std::size_t i = 5000; i < garbled.size(); i += 7) garbled[i] = static_cast<char>(garbled[i] ^ 0x5a);
    write("garbled.ogg", garbled);
    // Lacks even the Ogg page signature, so nothing of it can be decoded.
    write("noise.ogg", std::string(5000, '\x7f'));
    // Damage past the first bytes shows when the effect first plays: one error line, no sound.
    write("lying.ogg", lyingComments(bytes));
    write("assets.json", R"({"clips": {"garbled": {"file": ")" + path("garbled.ogg") + R"("},
        "lying": {"file": ")" +
                             path("lying.ogg") + R"("}}})");
    {
        // Capturing starts before the load, so an error line written already at load would break
        // the exact list below.
        test_support::LogCapture log;
        library.load(path("assets.json"));
        auto clip = library.clip("garbled");
        EXPECT_EQ(clip->length(), 0);
        // Asks the same damaged clip a second time; the list below still holds a single line for
        // it.
        EXPECT_TRUE(clip->samples().empty());
        EXPECT_TRUE(library.clip("lying")->samples().empty());
        EXPECT_EQ(log.lines, (std::vector<std::string>{path("assets.json") + ": clips.garbled.file: \"" +
                                                           path("garbled.ogg") + "\" holds no samples",
                                                       path("assets.json") + ": clips.lying.file: \"" +
                                                           path("lying.ogg") + "\" has a damaged comment header"}));
    }
    // Both rounds use the same asset file path and the name "garbled", so the effect version is
    // removed before the music version is loaded.
    library.unload(path("assets.json"));

    // Music is read when played: what can be decoded plays, the rest is one error line.
    write("assets.json", R"({"clips": {"garbled": {"file": ")" + path("garbled.ogg") + R"(", "music": true},
        "noise": {"file": ")" +
                             path("noise.ogg") + R"(", "music": true}}})");
    library.load(path("assets.json"));
    test_support::LogCapture log;
    auto part = library.clip("garbled");
    // Only an upper bound, since how much survives the garbling is up to the decoder. For a mono
    // file the limit is two seconds.
    EXPECT_LT(part->samples().size(), 2 * static_cast<std::size_t>(part->sampleRate()));
    auto noise = library.clip("noise");
    EXPECT_TRUE(noise->samples().empty());
    // Asked twice on purpose: the failure is remembered, so the count below stays at 1.
    EXPECT_TRUE(noise->samples().empty());
    EXPECT_EQ(log.count(path("assets.json") + ": clips.noise.file: \"" + path("noise.ogg") + "\" is not an OGG stream"),
              1);
}

// The shipped sounds, listened to by numbers: no clipping, no click at the
// start of an effect, music loops of 30 to 60 s whose end meets their start.
struct Heard {
    core::AudioStreamInfo info;
    std::vector<std::int16_t> samples;
    // As a fraction of full scale, from 0 to 1.
    double peak = 0;
    double typicalStep = 0;  // the 99th percentile of sample-to-sample steps
};

Heard listen(const std::string& file) {
    Heard h;
    std::string why;
    EXPECT_TRUE(core::decodeOggVorbis(file, h.info, h.samples, why)) << file << " " << why;
    std::vector<int> steps;
    // At least 1, so that after a failed decode the step below never compares a sample with
    // itself.
    int ch = std::max(1, h.info.channels);
    for (std::size_t i = 0; i < h.samples.size(); ++i) {
        // 16-bit samples reach down to -32768, which maps to exactly 1. The abs works on int, so
        // that value does not overflow.
        h.peak = std::max(h.peak, std::abs(h.samples[i]) / 32768.0);
        // Channels are interleaved, so the previous sample of the same channel lies `ch` places
        // back: in stereo, index 2 is compared with index 0. The first frame has no predecessor.
        if (i >= static_cast<std::size_t>(ch)) steps.push_back(std::abs(h.samples[i] - h.samples[i - ch]));
    }
    if (!steps.empty()) {
        // With 200 steps this is index 198. The index stays below the size for any non-empty list.
        auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
        // Puts just this one element where a full sort would, which is enough and cheaper for long
        // music.
        std::nth_element(steps.begin(), at, steps.end());
        h.typicalStep = *at;
    }
    return h;
}

TEST(ShippedSounds, EveryClipDecodesCleanlyAndEveryLoopIsSeamless) {
    int music = 0, effects = 0;
    for (const char* assetFile : {"assets/sounds.json", "assets/stack.json"}) {
        std::ifstream in(assetFile);
        auto clips = nlohmann::json::parse(in)["clips"];
        for (auto& [name, clip] : clips.items()) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(clip.contains("file")) << "a synthesised placeholder is left";
            Heard h = listen(clip["file"].get<std::string>());
            // Stops here on an empty decode, as the checks below index the first and last samples.
            ASSERT_FALSE(h.samples.empty());
            EXPECT_LT(h.peak, 0.99);
            int ch = h.info.channels;
            if (clip.value("music", false)) {
                ++music;
                // A frame holds one sample per channel, so frames over rate is the length whatever
                // the channel count.
                double seconds = static_cast<double>(h.info.frames) / h.info.sampleRate;
                EXPECT_EQ(ch, 2);
                EXPECT_GE(seconds, 30);
                EXPECT_LE(seconds, 60);
                // The seam: the step from the last frame to the first is an ordinary one.
                for (int c = 0; c < ch; ++c)
                    EXPECT_LE(std::abs(h.samples[static_cast<std::size_t>(c)] - h.samples[h.samples.size() - ch + c]),
                              h.typicalStep);
            } else {
                ++effects;
                EXPECT_EQ(ch, 1);
                // Starts from silence, its first millisecond moving no more than twice
                // as fast as the sound's ordinary steps: a click is one large jump.
                EXPECT_LT(std::abs(h.samples[0]), 0.02 * 32768);
                // At 44100 Hz this is 44, so steps 1 to 43 are compared. Plain neighbours will do,
                // as effects are mono.
                int firstMs = h.info.sampleRate / 1000;
                for (int i = 1; i < firstMs; ++i)
                    EXPECT_LE(std::abs(h.samples[i] - h.samples[i - 1]), 2 * h.typicalStep);
            }
        }
    }
    // An exact count: adding or removing a music loop in either asset file means changing it.
    // Effects have only a lower bound, so more can be added freely.
    EXPECT_EQ(music, 6);
    EXPECT_GE(effects, 26);
}

}  // namespace
