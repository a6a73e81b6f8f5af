/*
 * Measures musical traits of a sample buffer. One path sums FFT bin energy into twelve pitch
 * classes and correlates the result with rotated key profiles. Another turns the signal into a dB
 * curve in which the quietest three-window stretch is found. Tempo comes from autocorrelating the
 * rises in level between short hops. The functions are static and share no state, so a caller
 * passes a chroma to key and an energy curve to lull itself.
 */
#include "tools/soundgen/synth/MusicFeatures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

#include "tools/soundgen/synth/Analysis.h"

namespace sg {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr size_t kFrame = 8192;  // 5.4 Hz bins at 44.1 kHz: semitones apart from 65 Hz up
constexpr double kLowHz = 65.0;
constexpr double kHighHz = 1000.0;

// Tonal profiles of the major and minor keys (how strongly each degree sounds in music of
// that key), from listening experiments; the usual reference for key finding.
constexpr double kMajorProfile[12] = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09,
                                      2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
// Entries count semitones up from the tonic, so the minor third at index 3 (5.38) outweighs the
// major third at index 4 (2.60), the reverse of the major table.
constexpr double kMinorProfile[12] = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53,
                                      2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

const char* const kNames[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

}  // namespace

std::string MusicFeatures::Key::name() const {
    return std::string(kNames[tonic % 12]) + (minor ? " minor" : " major");
}

// A signal shorter than one frame, or a silent one, gives twelve zeros instead of shares that sum
// to 1.
MusicFeatures::Chroma MusicFeatures::chroma(const std::vector<float>& s, int sampleRate) {
    Chroma c{};
    // Looked up once per bin so the frame loop needs no logarithms; -1 marks bins outside the
    // pitch range, which are skipped later.
    std::vector<int> pitchClass(kFrame / 2, -1);
    for (size_t k = 1; k < kFrame / 2; ++k) {
        const double hz = static_cast<double>(k) * sampleRate / kFrame;
        if (hz >= kLowHz && hz <= kHighHz) {
            // Rounds to the nearest equal-tempered note. At 44.1 kHz bin 82 is 441.4 Hz, which
            // gives 69.06, so note 69, and 69 % 12 = 9, an A.
            const long midi = std::lround(69.0 + 12.0 * std::log2(hz / 440.0));
            pitchClass[k] = static_cast<int>(((midi % 12) + 12) % 12);
        }
    }
    std::vector<double> window(kFrame);
    for (size_t i = 0; i < kFrame; ++i) {
        // A Hann window fades both frame ends to zero, so a loud partial leaks less into the bins
        // of neighbouring notes.
        window[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / (kFrame - 1));
    }
    std::vector<std::complex<double>> a(kFrame);
    // Frames overlap by half, so samples dimmed at the edge of one frame sit near the middle of
    // the next. A tail too short for a whole frame is ignored.
    for (size_t start = 0; start + kFrame <= s.size(); start += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i) {
            a[i] = s[start + i] * window[i];
        }
        // The transform overwrites its input, which is why the buffer is refilled completely for
        // every frame.
        Analysis::fft(a);
        // Each frame's share is normalised, so loud passages do not outvote quiet ones.
        Chroma frame{};
        double total = 0.0;
        for (size_t k = 1; k < kFrame / 2; ++k) {
            if (pitchClass[k] >= 0) {
                const double e = std::norm(a[k]);
                frame[static_cast<size_t>(pitchClass[k])] += e;
                total += e;
            }
        }
        // A frame with no energy in range casts no vote; dividing by its zero total would spread
        // NaN through the sum.
        if (total > 0.0) {
            for (size_t p = 0; p < 12; ++p) {
                c[p] += frame[p] / total;
            }
        }
    }
    double sum = 0.0;
    for (double v : c) {
        sum += v;
    }
    if (sum > 0.0) {
        for (double& v : c) {
            v /= sum;
        }
    }
    return c;
}

// Tries all 24 keys. Ties keep the earlier one, so a flat chroma, which correlates as 0
// everywhere, comes back as C major with fit 0.
MusicFeatures::Key MusicFeatures::key(const Chroma& c) {
    Key best;
    // Below the lowest possible correlation of -1, so the first candidate is always accepted.
    best.fit = -2.0;
    for (int tonic = 0; tonic < 12; ++tonic) {
        for (bool minor : {false, true}) {
            double profile[12];
            for (int p = 0; p < 12; ++p) {
                // Rotates the profile to start at the tonic: for A minor (tonic 9) the third at p
                // = 3 lands on index 0, which is C.
                profile[(p + tonic) % 12] = minor ? kMinorProfile[p] : kMajorProfile[p];
            }
            const double r = correlation(c.data(), profile, 12);
            if (r > best.fit) {
                best = {tonic, minor, r};
            }
        }
    }
    return best;
}

std::vector<double> MusicFeatures::energyCurve(const std::vector<float>& s, int sampleRate,
                                               double seconds) {
    const size_t window = static_cast<size_t>(seconds * sampleRate);
    std::vector<double> curve;
    // A window that rounds down to zero samples would never advance, so it yields an empty curve.
    // An incomplete last window is dropped.
    for (size_t start = 0; window > 0 && start + window <= s.size(); start += window) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) {
            sum += static_cast<double>(s[i]) * s[i];
        }
        // The floor keeps silence at -120 dB instead of minus infinity.
        curve.push_back(10.0 * std::log10(std::max(sum / static_cast<double>(window), 1e-12)));
    }
    return curve;
}

// The window length must match the one the curve was made with, since it only converts an index to
// seconds. Curves under three entries return zeros.
MusicFeatures::Lull MusicFeatures::lull(const std::vector<double>& curve, double windowSeconds) {
    constexpr size_t kSpan = 3;
    Lull quietest;
    if (curve.size() < kSpan) {
        return quietest;
    }
    double lowest = 0.0;
    for (size_t i = 0; i + kSpan <= curve.size(); ++i) {
        double sum = 0.0;
        for (size_t k = i; k < i + kSpan; ++k) {
            sum += curve[k];
        }
        // The first span sets the starting value, because a curve may hold sums above 0. Equal
        // spans keep the earliest.
        if (i == 0 || sum < lowest) {
            lowest = sum;
            quietest.seconds = static_cast<double>(i) * windowSeconds;
        }
    }
    // With -10 dB everywhere but three windows at -20, the lowest sum is -60, its mean -20, and
    // the depth 10 dB.
    quietest.depthDb = median(curve) - lowest / kSpan;
    return quietest;
}

double MusicFeatures::tempo(const std::vector<float>& s, int sampleRate) {
    constexpr size_t kHop = 441;  // 10 ms
    constexpr double kPreferredBpm = 120.0;
    constexpr double kPreferenceOctaves = 1.0;  // width of the lean, in octaves of tempo
    std::vector<double> onset;
    double previous = 0.0;
    for (size_t start = 0; start + kHop <= s.size(); start += kHop) {
        double sum = 0.0;
        for (size_t i = start; i < start + kHop; ++i) {
            sum += static_cast<double>(s[i]) * s[i];
        }
        const double level = std::log10(sum / kHop + 1e-10);
        // Only rises count as onsets; a decaying note adds zero.
        onset.push_back(std::max(0.0, level - previous));
        previous = level;
    }
    const double mean =
        onset.empty() ? 0.0 : std::accumulate(onset.begin(), onset.end(), 0.0) / onset.size();
    // Centred on zero, so a constant offset does not add the same score to every lag.
    for (double& v : onset) {
        v -= mean;
    }
    // At 44.1 kHz this is 6000, so the search runs from lag 30 (200 BPM) to lag 100 (60 BPM), and
    // lag 50 means 120 BPM.
    const double framesPerMinute = 60.0 * sampleRate / kHop;
    double best = 0.0;
    double bestScore = -1e300;
    for (size_t lag = static_cast<size_t>(framesPerMinute / 200.0);
         lag <= static_cast<size_t>(framesPerMinute / 60.0) && lag < onset.size(); ++lag) {
        double sum = 0.0;
        for (size_t i = lag; i < onset.size(); ++i) {
            sum += onset[i] * onset[i - lag];
        }
        const double bpm = framesPerMinute / static_cast<double>(lag);
        const double octaves = std::log2(bpm / kPreferredBpm) / kPreferenceOctaves;
        // Dividing by the number of products keeps short lags from winning just by having more of
        // them. The bell-shaped weight is 1 at 120 BPM and about 0.61 an octave away, at 60.
        const double score =
            sum / static_cast<double>(onset.size() - lag) * std::exp(-0.5 * octaves * octaves);
        if (score > bestScore) {
            bestScore = score;
            best = bpm;
        }
    }
    return best;
}

// Subtracting the means and dividing by the spreads removes offset and scale, so a chroma summing
// to 1 can be compared directly with the much larger profile values.
double MusicFeatures::correlation(const double* a, const double* b, size_t n) {
    if (n == 0) {
        return 0.0;
    }
    double ma = 0.0;
    double mb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= static_cast<double>(n);
    mb /= static_cast<double>(n);
    double sab = 0.0;
    double saa = 0.0;
    double sbb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0.0 && sbb > 0.0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

// Takes its own copy because sorting would otherwise reorder the caller's curve.
double MusicFeatures::median(std::vector<double> v) {
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace sg
