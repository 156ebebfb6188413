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

stb_vorbis* openStream(const std::string& file, AudioStreamInfo& info, std::string& why) {
    int error = 0;
    stb_vorbis* handle = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
    if (!handle) {
        why = openError(error);
        return nullptr;
    }
    stb_vorbis_info v = stb_vorbis_get_info(handle);
    info.channels = v.channels;
    info.sampleRate = static_cast<int>(v.sample_rate);
    info.frames = stb_vorbis_stream_length_in_samples(handle);
    if (info.channels < 1 || info.channels > 2)
        why = "has " + std::to_string(info.channels) + " channels, not 1 or 2";
    else if (info.sampleRate < 8000 || info.sampleRate > 96000)
        why = "has a sample rate of " + std::to_string(info.sampleRate);
    else if (info.frames <= 0)
        why = "holds no samples";
    else
        return handle;
    stb_vorbis_close(handle);
    return nullptr;
}

}  // namespace

bool probeOggVorbis(const std::string& file, AudioStreamInfo& info, std::string& why) {
    stb_vorbis* handle = openStream(file, info, why);
    if (handle) stb_vorbis_close(handle);
    return handle != nullptr;
}

OggVorbisReader::~OggVorbisReader() {
    if (handle_) stb_vorbis_close(handle_);
}

bool OggVorbisReader::open(const std::string& file, std::string& why) {
    handle_ = openStream(file, info_, why);
    if (!handle_) return false;
    samples_.clear();
    samples_.reserve(static_cast<std::size_t>(info_.frames) * static_cast<std::size_t>(info_.channels));
    return true;
}

bool OggVorbisReader::read(int frames) {
    if (!handle_) return false;
    // Never past the room reserved: a stream longer than its header said stops there.
    auto room = static_cast<long long>(samples_.capacity() - samples_.size()) / info_.channels;
    int want = static_cast<int>(std::min<long long>(frames, room));
    if (want <= 0) return false;
    std::size_t at = samples_.size();
    samples_.resize(at + static_cast<std::size_t>(want) * static_cast<std::size_t>(info_.channels));
    int got = stb_vorbis_get_samples_short_interleaved(handle_, info_.channels, samples_.data() + at,
                                                       want * info_.channels);
    samples_.resize(at + static_cast<std::size_t>(std::max(0, got)) * static_cast<std::size_t>(info_.channels));
    return got > 0;
}

bool decodeOggVorbis(const std::string& file, AudioStreamInfo& info, std::vector<std::int16_t>& samples,
                     std::string& why) {
    OggVorbisReader reader;
    if (!reader.open(file, why)) return false;
    while (reader.read(4096)) {
    }
    info = reader.info();
    samples = std::move(reader.samples());
    if (samples.empty()) {
        why = "holds no samples";
        return false;
    }
    info.frames = static_cast<long long>(samples.size()) / info.channels;
    return true;
}

}  // namespace core
