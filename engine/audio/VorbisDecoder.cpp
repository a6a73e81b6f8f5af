#include "engine/audio/VorbisDecoder.h"

#include <climits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng {

VorbisDecoder::~VorbisDecoder() {
    close();
}

bool VorbisDecoder::open(const unsigned char* data, std::size_t size) {
    close();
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
    return stb_vorbis_get_samples_short_interleaved(m_vorbis, m_channels, out, frames * m_channels);
}

bool VorbisDecoder::rewind() {
    return m_vorbis != nullptr && stb_vorbis_seek_start(m_vorbis) != 0;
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
    const unsigned int length = stb_vorbis_stream_length_in_samples(decoder.m_vorbis);
    pcm.reserve(static_cast<std::size_t>(length) * static_cast<std::size_t>(channels));
    constexpr int kChunkFrames = 4096;
    std::size_t done = 0;
    for (;;) {
        pcm.resize(done + static_cast<std::size_t>(kChunkFrames * channels));
        const int n = decoder.read(pcm.data() + done, kChunkFrames);
        done += static_cast<std::size_t>(n * channels);
        if (n == 0) {
            break;
        }
    }
    pcm.resize(done);
    return !pcm.empty();
}

}  // namespace eng
