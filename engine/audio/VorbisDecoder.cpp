/*
 * Decodes Ogg Vorbis data held in memory to interleaved 16-bit samples through stb_vorbis. A
 * caller can pull pieces with open(), read() and rewind(), or have decodeAll() run the same steps
 * into one vector. describeDamage() works apart from the decoder: it walks the Ogg pages and
 * reports the first fault in words, or an empty string when it finds none.
 */
#include "engine/audio/VorbisDecoder.h"

#include <array>
#include <climits>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng {

namespace {

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, most significant bit first, no
// reflection, starting from 0.
uint32_t oggCrc(const unsigned char* data, std::size_t size, std::size_t checksumAt) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            // Each entry is the remainder of one leading byte: for i = 1, seven shifts give
            // 0x80000000 and the eighth drops that bit and leaves 0x04c11db7.
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04c11db7u : r << 1;
            }
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The checksum field itself counts as zeros.
        const unsigned char byte = i >= checksumAt && i < checksumAt + 4 ? 0 : data[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

}  // namespace

VorbisDecoder::~VorbisDecoder() {
    close();
}

bool VorbisDecoder::open(const unsigned char* data, std::size_t size) {
    close();
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    int error = 0;
    m_vorbis = stb_vorbis_open_memory(data, static_cast<int>(size), &error, nullptr);
    if (m_vorbis == nullptr) {
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(m_vorbis);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0) {
        close();
        return false;
    }
    m_channels = info.channels;
    m_sampleRate = static_cast<int>(info.sample_rate);
    return true;
}

void VorbisDecoder::close() {
    if (m_vorbis != nullptr) {
        stb_vorbis_close(m_vorbis);
        m_vorbis = nullptr;
    }
    m_channels = 0;
    m_sampleRate = 0;
}

int VorbisDecoder::read(int16_t* out, int frames) {
    if (m_vorbis == nullptr || frames <= 0) {
        return 0;
    }
    // stb_vorbis wants the room in samples but returns frames per channel: 4096 stereo frames are
    // asked for as 8192. A result of 0 means the end of the stream.
    return stb_vorbis_get_samples_short_interleaved(m_vorbis, m_channels, out, frames * m_channels);
}

bool VorbisDecoder::rewind() {
    return m_vorbis != nullptr && stb_vorbis_seek_start(m_vorbis) != 0;
}

std::string VorbisDecoder::describeDamage(const unsigned char* data, std::size_t size) {
    constexpr std::size_t kHeader = 27;
    constexpr std::size_t kChecksumAt = 22;
    constexpr unsigned char kEndOfStream = 0x04;
    std::size_t at = 0;
    bool ended = false;
    while (at < size) {
        const unsigned char* page = data + at;
        const std::string where = " at byte " + std::to_string(at);
        // The size test comes first, so the signature and the version byte are read only when a
        // whole header is there.
        if (size - at < kHeader || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
            return size - at < kHeader ? "cut short" + where : "no Ogg page" + where;
        }
        const std::size_t segments = page[26];
        if (size - at < kHeader + segments) {
            return "cut short" + where;
        }
        // The segment table after the header holds one size per byte: with two segments of 255 and
        // 10, the page is 27 + 2 + 255 + 10 = 294 bytes long.
        std::size_t length = kHeader + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            length += page[kHeader + i];
        }
        if (size - at < length) {
            return "cut short" + where;
        }
        // The checksum is stored lowest byte first: 78 56 34 12 reads as 0x12345678.
        const uint32_t stored = static_cast<uint32_t>(page[kChecksumAt]) |
                                static_cast<uint32_t>(page[kChecksumAt + 1]) << 8 |
                                static_cast<uint32_t>(page[kChecksumAt + 2]) << 16 |
                                static_cast<uint32_t>(page[kChecksumAt + 3]) << 24;
        if (oggCrc(page, length, kChecksumAt) != stored) {
            return "damaged page" + where + " (its checksum is wrong)";
        }
        // Overwritten on each page, so only the last page decides. Empty input has no page and is
        // reported as cut short.
        ended = (page[5] & kEndOfStream) != 0;
        at += length;
    }
    return ended ? std::string() : "cut short: no end-of-stream page";
}

bool VorbisDecoder::decodeAll(const unsigned char* data, std::size_t size,
                              std::vector<int16_t>& pcm, int& channels, int& sampleRate) {
    pcm.clear();
    VorbisDecoder decoder;
    if (!decoder.open(data, size)) {
        return false;
    }
    channels = decoder.getChannels();
    sampleRate = decoder.getSampleRate();
    // The length only sizes the reservation; the loop below reads until nothing comes, whatever it
    // says.
    const unsigned int length = stb_vorbis_stream_length_in_samples(decoder.m_vorbis);
    pcm.reserve(static_cast<std::size_t>(length) * static_cast<std::size_t>(channels));
    constexpr int kChunkFrames = 4096;
    std::size_t done = 0;
    for (;;) {
        pcm.resize(done + static_cast<std::size_t>(kChunkFrames * channels));
        const int n = decoder.read(pcm.data() + done, kChunkFrames);
        // Moves on by what was really read, so the next resize reuses any unfilled tail. For 10000
        // stereo frames, done goes 8192, 16384, 20000, and the last resize trims the vector to
        // that.
        done += static_cast<std::size_t>(n * channels);
        if (n == 0) {
            break;
        }
    }
    pcm.resize(done);
    return !pcm.empty();
}

}  // namespace eng
