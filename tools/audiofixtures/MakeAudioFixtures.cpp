// Writes the small Ogg Vorbis tones the audio tests play through the loopback
// device. Run by hand when a fixture must change (the build never runs it):
//   cmake --build --preset dev --target make_audio_fixtures
//   build/dev/tools/audiofixtures/make_audio_fixtures tests/fixtures/audio
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The tone holds int(seconds * sampleRate) frames, so 0.5 s at 22050 Hz gives 11025. For a tone
// that loops, frequency * seconds has to be a whole number, as in 440 * 1.0.
struct Tone {
    const char* file;
    int sampleRate;
    double frequency;
    double seconds;
    double amplitude;
    bool fadeEnds;  // effects fade in and out; a loop must not, or its seam would click
};

// The loop holds a whole number of periods so that it joins without a click.
constexpr Tone kTones[] = {
    {"tone440_loop.ogg", 44100, 440.0, 1.0, 0.3, false},
    {"tone660_short.ogg", 22050, 660.0, 0.5, 0.3, true},
    {"tone990_short.ogg", 22050, 990.0, 0.5, 0.3, true},
};

// Moves finished pages from the stream to the file. Without flush, libogg hands out a page only
// once enough packets have gathered, so writing nothing still counts as success; with flush, a
// partly filled page comes out too. A short write returns false.
bool writePages(ogg_stream_state& stream, FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, page.header_len, out) != size_t(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, out) != size_t(page.body_len)) {
            return false;
        }
    }
    return true;
}

// Synthesises the whole tone as mono samples, then runs it through the Vorbis encoder into one
// file. A false return can leave a partial file behind.
bool encode(const Tone& tone, const std::string& path) {
    const int frames = static_cast<int>(tone.seconds * tone.sampleRate);
    const int fade = tone.sampleRate / 100;
    std::vector<float> pcm(frames);
    for (int i = 0; i < frames; ++i) {
        double gain = tone.amplitude;
        if (tone.fadeEnds) {
            // The ramp lasts a hundredth of a second at each end. At 22050 Hz that is 220 frames:
            // frame 0 is silent, frame 110 has half the gain, frame 220 has all of it, and the
            // last frame is silent again.
            gain *= std::min(1.0, std::min(i, frames - 1 - i) / static_cast<double>(fade));
        }
        pcm[i] =
            static_cast<float>(gain * std::sin(2.0 * kPi * tone.frequency * i / tone.sampleRate));
    }

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, tone.sampleRate, 0.1f) != 0) {
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing here ends the page after the three headers, because Ogg Vorbis requires audio data
    // to begin on a fresh page.
    bool ok = writePages(stream, out, true);

    constexpr int kChunk = 1024;
    for (int done = 0; ok; done += kChunk) {
        // With 11025 frames, ten chunks of 1024 are followed by one of 785; then done is 11264,
        // the difference is negative, and the clamp to 0 triggers the end-of-stream call.
        const int n = std::max(0, std::min(kChunk, frames - done));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            std::copy(pcm.begin() + done, pcm.begin() + done + n, buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, n);  // 0 marks the end of the stream
        // Each submission may yield no block or several, so both loops drain the encoder before
        // more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ok = ok && writePages(stream, out, false);
            }
        }
        if (n <= 0) {
            break;
        }
    }
    ok = ok && writePages(stream, out, true);

    // Teardown runs in reverse order of setup, since the block and the encoder state refer to what
    // was set up before them.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing comes first in the expression, so the file is closed even after a failure, and an
    // error in writing the last buffered bytes still counts.
    return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // The first failure ends the run. The output directory must already exist, because fopen does
    // not create it.
    for (const Tone& tone : kTones) {
        const std::string path = std::string(argv[1]) + "/" + tone.file;
        if (!encode(tone, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
