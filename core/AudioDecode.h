#pragma once
// OGG Vorbis files as 16-bit samples. Failures say why rather than throw: a
// damaged sound file costs its sound, never the game.
#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace core
