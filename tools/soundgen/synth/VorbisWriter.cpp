/*
 * Encodes float sample buffers into an Ogg Vorbis file. Both public writers pass pointers to their
 * channels into one shared routine, which opens the file, sets up the encoder, writes the header
 * packets, then feeds the audio in blocks until the last page is out. Packets are gathered into
 * pages, and pages are what reach the disk. The result is false if the file cannot be opened, the
 * encoder refuses the settings, or a write or the close fails.
 */
#include "tools/soundgen/synth/VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sg {

namespace {

constexpr int kBlock = 4096;

bool writePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) ==
               static_cast<size_t>(page.body_len);
}

}  // namespace

// The weight is 0 at the first sample and 0.5 halfway through the fade. A buffer shorter than the
// fade is faded over its whole length, and an empty one is left alone.
void VorbisWriter::fadeIn(std::vector<float>& samples, double seconds) {
    const size_t fade = std::min(samples.size(), static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(fade);
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(3.141592653589793 * x));
    }
}

bool VorbisWriter::writeStereo(const std::string& path, const StereoBuffer& audio, float quality,
                               const std::string& title) {
    return write(path, {&audio.left(), &audio.right()}, quality, title);
}

bool VorbisWriter::writeMono(const std::string& path, const std::vector<float>& audio,
                             float quality, const std::string& title) {
    return write(path, {&audio}, quality, title);
}

// Needs at least one channel. The first sets the frame count, so the others must be at least as
// long. The samples are only read through the pointers.
bool VorbisWriter::write(const std::string& path,
                         const std::vector<const std::vector<float>*>& channels, float quality,
                         const std::string& title) {
    const int count = static_cast<int>(channels.size());
    const size_t frames = channels.front()->size();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, count, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", "KOBETA");

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number keeps the output identical from build to build.
    ogg_stream_init(&os, 0x4b4f4245);

    bool ok = true;
    ogg_packet header;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // Flushing forces out even part-filled pages, so the headers end on a page of their own and
    // audio starts on a fresh one, as Ogg Vorbis requires.
    while (ogg_stream_flush(&os, &page) != 0) {
        // After a failed write the short circuit skips further writes, but encoding still runs on
        // to the end of the stream.
        ok = ok && writePage(f, page);
    }

    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // For 10000 frames the passes take 4096, 4096 and 1808, then 0.
        const size_t n = std::min<size_t>(kBlock, frames - done);
        if (n == 0) {
            // A count of zero tells the encoder that the input is over. It then marks its last
            // packet as the end of the stream, which is what ends the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (int c = 0; c < count; ++c) {
                const std::vector<float>& src = *channels[static_cast<size_t>(c)];
                for (size_t i = 0; i < n; ++i) {
                    buffer[c][i] = src[done + i];
                }
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        // The encoder holds samples back until it can form a block, so one pass may yield several
        // blocks or none.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    ok = ok && writePage(f, page);
                    if (ogg_page_eos(&page) != 0) {
                        eos = true;
                    }
                }
            }
        }
    }

    // Cleared in reverse order of setup, with the info last because the encoder state refers to
    // it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // The close stands first so that it runs even after an earlier failure, and an error in
    // writing out buffered data still counts.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace sg
