/*
 * Turns an OGG Vorbis file into interleaved 16-bit samples, in one go or piece by piece. The probe
 * and the reader both load the whole file into memory and pass it to openStream, which checks the
 * comment header, opens the decoder and accepts only one or two channels at 8000 to 96000 samples
 * a second. The probe closes the stream again at once; the reader keeps it and appends to a single
 * buffer, and the full decode just loops over a reader. Failures come back as false or null with a
 * phrase in `why`.
 */
#include "core/AudioDecode.h"

#include <stb/stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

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

// The comment header's lengths, checked before the decoder trusts them: a
// damaged length there makes it write past what it allocated. The header is
// the stream's second packet, put together from its pages as a decoder would.
bool commentLengthsFit(const std::vector<unsigned char>& bytes) {
    // Holds the second packet only; the first is walked over and counted, not copied.
    std::vector<unsigned char> packet;
    int packetIndex = 0;
    std::size_t at = 0;
    while (packetIndex < 2) {
        // A page starts with 27 fixed bytes, the last of which counts the segment lengths that
        // follow. True here means only that this check found nothing to measure.
        if (at + 27 > bytes.size() || std::memcmp(&bytes[at], "OggS", 4) != 0) return true;  // the decoder refuses it
        std::size_t segments = bytes[at + 26];
        std::size_t data = at + 27 + segments;
        if (data > bytes.size()) return true;
        for (std::size_t i = 0; i < segments && packetIndex < 2; ++i) {
            std::size_t length = bytes[at + 27 + i];
            if (data + length > bytes.size()) return true;
            if (packetIndex == 1)
                packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                              bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
            data += length;
            // A segment of 255 bytes says the packet goes on, a shorter one ends it: 255, 255, 10
            // is one packet of 520 bytes. The index carries over to the next page, so a packet may
            // span pages.
            if (length < 255) ++packetIndex;
        }
        at = data;
    }
    // "\x03vorbis", the vendor string, then a count of comments, each with its length.
    std::size_t pos = 7;
    // Reads a little-endian number and moves on, or returns false when fewer than four bytes are
    // left.
    auto read32 = [&](std::uint32_t& v) {
        if (pos + 4 > packet.size()) return false;
        v = static_cast<std::uint32_t>(packet[pos]) | static_cast<std::uint32_t>(packet[pos + 1]) << 8 |
            static_cast<std::uint32_t>(packet[pos + 2]) << 16 | static_cast<std::uint32_t>(packet[pos + 3]) << 24;
        pos += 4;
        return true;
    };
    std::uint32_t length = 0, count = 0;
    // Compared by subtraction, so a huge length cannot wrap round. The difference cannot go below
    // zero, because read32 has just made sure that pos is within the packet.
    if (!read32(length) || length > packet.size() - pos) return false;
    pos += length;
    // Each comment needs at least its four length bytes, so 40 bytes left allow at most 10
    // comments.
    if (!read32(count) || count > (packet.size() - pos) / 4) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!read32(length) || length > packet.size() - pos) return false;
        pos += length;
    }
    return true;
}

// On success the caller owns the handle and must keep `bytes` alive and unmoved while decoding,
// since the decoder reads from them. On failure the result is null and `info` may already be
// filled in.
stb_vorbis* openStream(const std::vector<unsigned char>& bytes, AudioStreamInfo& info, std::string& why) {
    // readBytes gives an empty vector for a file it cannot open, so a missing file and an empty
    // one look alike here.
    if (bytes.empty()) {
        why = "cannot be opened";
        return nullptr;
    }
    if (!commentLengthsFit(bytes)) {
        why = "has a damaged comment header";
        return nullptr;
    }
    int error = 0;
    stb_vorbis* handle = stb_vorbis_open_memory(
        bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)), &error, nullptr);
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
    // Reached only when one of the limits above refused a stream that did open.
    stb_vorbis_close(handle);
    return nullptr;
}

std::vector<unsigned char> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool probeOggVorbis(const std::string& file, AudioStreamInfo& info, std::string& why) {
    stb_vorbis* handle = openStream(readBytes(file), info, why);
    if (handle) stb_vorbis_close(handle);
    return handle != nullptr;
}

OggVorbisReader::~OggVorbisReader() {
    if (handle_) stb_vorbis_close(handle_);
}

bool OggVorbisReader::open(const std::string& file, std::string& why) {
    // The bytes go into the member first, because the handle opened on them stays in use across
    // later reads.
    bytes_ = readBytes(file);
    handle_ = openStream(bytes_, info_, why);
    if (!handle_) return false;
    samples_.clear();
    samples_.reserve(static_cast<std::size_t>(info_.frames) * static_cast<std::size_t>(info_.channels));
    return true;
}

bool OggVorbisReader::read(int frames) {
    if (!handle_) return false;
    // Never past the room reserved: a stream longer than its header said stops there.
    auto room = static_cast<long long>(samples_.capacity() - samples_.size()) / info_.channels;
    // With 88200 samples reserved for stereo and ten reads of 4096 frames done, 81920 are filled
    // and room is 3140 frames, so the eleventh read asks for just those.
    int want = static_cast<int>(std::min<long long>(frames, room));
    if (want <= 0) return false;
    std::size_t at = samples_.size();
    samples_.resize(at + static_cast<std::size_t>(want) * static_cast<std::size_t>(info_.channels));
    // The last argument counts samples over all channels, while the result counts frames per
    // channel.
    int got =
        stb_vorbis_get_samples_short_interleaved(handle_, info_.channels, samples_.data() + at, want * info_.channels);
    // Cuts off the part of the new space that the decoder did not fill.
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
    // A length in the header does not prove that anything decodes, so emptiness is tested again
    // here.
    if (samples.empty()) {
        why = "holds no samples";
        return false;
    }
    // The count of frames really decoded replaces the length the stream declared.
    info.frames = static_cast<long long>(samples.size()) / info.channels;
    return true;
}

}  // namespace core
