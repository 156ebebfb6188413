#pragma once
// OGG Vorbis files as 16-bit samples. Failures say why rather than throw: a
// damaged sound file costs its sound, never the game.
#include <cstdint>
#include <string>
#include <vector>

struct stb_vorbis;

namespace core {

struct AudioStreamInfo {
    long long frames = 0;  // samples per channel
    int channels = 0;
    int sampleRate = 0;
};

// Reads the headers and the stream's length only.
bool probeOggVorbis(const std::string& file, AudioStreamInfo& info, std::string& why);

// The whole stream, channels interleaved.
bool decodeOggVorbis(const std::string& file, AudioStreamInfo& info, std::vector<std::int16_t>& samples,
                     std::string& why);

// A stream decoded a piece at a time, so a long one can be spread over frames.
class OggVorbisReader {
public:
    OggVorbisReader() = default;
    ~OggVorbisReader();
    OggVorbisReader(const OggVorbisReader&) = delete;
    OggVorbisReader& operator=(const OggVorbisReader&) = delete;

    // Room for the whole stream is reserved here, so reading allocates nothing.
    bool open(const std::string& file, std::string& why);
    const AudioStreamInfo& info() const { return info_; }
    // Appends up to `frames` frames; false once the stream has ended.
    bool read(int frames);
    std::vector<std::int16_t>& samples() { return samples_; }

private:
    std::vector<unsigned char> bytes_;  // the decoder reads the file from memory
    stb_vorbis* handle_ = nullptr;
    AudioStreamInfo info_;
    std::vector<std::int16_t> samples_;
};

}  // namespace core
