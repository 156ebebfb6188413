#include "core/AudioDecode.h"

#include <stb/stb_vorbis.h>

#include <algorithm>

namespace core {

namespace {

// stb_vorbis reports failures as numbers; these are the ones a bad file gives.
std::string openError(int code) {
    switch (code) {
        case VORBIS_file_open_failure: return "cannot be opened";
        case VORBIS_missing_capture_pattern:
        case VORBIS_invalid_first_page:
        case VORBIS_invalid_stream_structure_version: return "is not an OGG stream";
        case VORBIS_invalid_setup:
        case VORBIS_invalid_stream: return "is not a Vorbis stream";
        case VORBIS_unexpected_eof: return "ends early";
        default: return "is not a readable OGG Vorbis file (error " + std::to_string(code) + ")";
    }
}

struct Stream {
    explicit Stream(const std::string& file) { handle = stb_vorbis_open_filename(file.c_str(), &error, nullptr); }
    ~Stream() {
        if (handle) stb_vorbis_close(handle);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    stb_vorbis* handle = nullptr;
    int error = 0;
};

bool open(Stream& s, AudioStreamInfo& info, std::string& why) {
    if (!s.handle) {
        why = openError(s.error);
        return false;
    }
    stb_vorbis_info v = stb_vorbis_get_info(s.handle);
    info.channels = v.channels;
    info.sampleRate = static_cast<int>(v.sample_rate);
    info.frames = stb_vorbis_stream_length_in_samples(s.handle);
    if (info.channels < 1 || info.channels > 2) {
        why = "has " + std::to_string(info.channels) + " channels, not 1 or 2";
        return false;
    }
    if (info.sampleRate < 8000 || info.sampleRate > 96000) {
        why = "has a sample rate of " + std::to_string(info.sampleRate);
        return false;
    }
    return true;
}

}  // namespace

bool probeOggVorbis(const std::string& file, AudioStreamInfo& info, std::string& why) {
    Stream s(file);
    if (!open(s, info, why)) return false;
    if (info.frames <= 0) {
        why = "holds no samples";
        return false;
    }
    return true;
}

bool decodeOggVorbis(const std::string& file, AudioStreamInfo& info, std::vector<std::int16_t>& samples,
                     std::string& why) {
    Stream s(file);
    if (!open(s, info, why)) return false;
    constexpr int kChunkFrames = 4096;
    samples.clear();
    samples.reserve(static_cast<std::size_t>(std::max(0LL, info.frames)) * static_cast<std::size_t>(info.channels));
    std::vector<short> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
    for (;;) {
        int got = stb_vorbis_get_samples_short_interleaved(s.handle, info.channels, chunk.data(),
                                                           static_cast<int>(chunk.size()));
        if (got <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    if (samples.empty()) {
        why = "holds no samples";
        return false;
    }
    info.frames = static_cast<long long>(samples.size()) / info.channels;
    return true;
}

}  // namespace core
