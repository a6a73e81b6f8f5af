/*
 * Measures a mono signal either straight from its samples or from its spectrum. The level and
 * click measures walk the samples, and pitch compares the signal with delayed copies of itself.
 * The two spectral measures copy the samples into a zero-padded buffer whose size is a power of
 * two, run the transform in place and read the lower half of its bins. No state is kept between
 * calls.
 */
#include "tools/soundgen/synth/Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace sg {

// Puts the input into bit-reversed order first, then merges transforms of length 1 into 2, 4 and
// so on up to n. The result is not divided by n, which does not matter to callers that only take
// ratios.
void Analysis::fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        // Adds one to j from the top bit down, so j is always i with its bits reversed. For n = 8,
        // j runs 0, 4, 2, 6, 1, 5, 3, 7.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        // Each pair is met twice; swapping only when i is the smaller keeps the second visit from
        // undoing the first.
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * 3.141592653589793 / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

float Analysis::peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) {
        p = std::max(p, std::fabs(v));
    }
    return p;
}

float Analysis::rms(const std::vector<float>& s, size_t start, size_t count) {
    const size_t end = std::min(s.size(), start + count);
    // A start beyond the signal or a count of zero leaves nothing to average, so the division
    // below never sees zero.
    if (start >= end) {
        return 0.0f;
    }
    double sum = 0.0;
    for (size_t i = start; i < end; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - start)));
}

float Analysis::toDb(float level) {
    // The lower bound turns silence into -180 dB instead of minus infinity.
    return 20.0f * std::log10(std::max(level, 1e-9f));
}

float Analysis::loudestRms(const std::vector<float>& s, size_t window) {
    if (s.size() <= window) {
        return rms(s, 0, s.size());
    }
    // Windows shorter than ten frames would give a hop of zero and an endless loop.
    const size_t hop = std::max<size_t>(1, window / 10);
    float best = 0.0f;
    for (size_t start = 0; start + window <= s.size(); start += hop) {
        best = std::max(best, rms(s, start, window));
    }
    return best;
}

double Analysis::mean(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) {
        sum += v;
    }
    return s.empty() ? 0.0 : sum / static_cast<double>(s.size());
}

double Analysis::worstJump(const std::vector<float>& s, size_t halfWindow, float floor) {
    const size_t n = s.size();
    if (n < 3) {
        return 0.0;
    }
    std::vector<double> step(n, 0.0);
    std::vector<double> sumSquares(n + 1, 0.0);
    for (size_t i = 2; i < n; ++i) {
        // A straight ramp gives 0 here however steep it is, while a sudden jump from 0 to 1 gives
        // 1 at the jump and 1 again just after it.
        step[i] = std::fabs(static_cast<double>(s[i]) - 2.0 * s[i - 1] + s[i - 2]);
    }
    for (size_t i = 0; i < n; ++i) {
        // With running sums the energy of any window is one subtraction, so the cost does not grow
        // with halfWindow.
        sumSquares[i + 1] = sumSquares[i] + step[i] * step[i];
    }
    double worst = 0.0;
    for (size_t i = 2; i < n; ++i) {
        if (step[i] < floor) {
            continue;
        }
        const size_t lo = i > halfWindow ? i - halfWindow : 0;
        const size_t hi = std::min(n, i + halfWindow + 1);
        // The step counts in its own surroundings, which limits the ratio: with halfWindow 50, a
        // single step amid zeros scores sqrt(101), about 10.
        const double around =
            std::sqrt((sumSquares[hi] - sumSquares[lo]) / static_cast<double>(hi - lo));
        worst = std::max(worst, step[i] / around);
    }
    return worst;
}

double Analysis::energyBelow(const std::vector<float>& s, double hz, int sampleRate) {
    size_t n = 1;
    while (n < s.size()) {
        n <<= 1;
    }
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < s.size(); ++i) {
        a[i] = s[i];
    }
    fft(a);
    double below = 0.0;
    double total = 0.0;
    // Bin 0 is the constant offset, and the bins from n / 2 up mirror the lower ones for real
    // input, so both are left out.
    for (size_t k = 1; k < n / 2; ++k) {
        const double e = std::norm(a[k]);
        total += e;
        // Bin k stands for k * sampleRate / n Hz; at 44100 Hz and n = 1024, bin 10 is about 431
        // Hz.
        if (static_cast<double>(k) * sampleRate / static_cast<double>(n) < hz) {
            below += e;
        }
    }
    return total > 0.0 ? below / total : 0.0;
}

double Analysis::spectralCentroid(const std::vector<float>& s, size_t start, size_t count,
                                  int sampleRate) {
    size_t n = 1;
    while (n < count) {
        n <<= 1;
    }
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < count && start + i < s.size(); ++i) {
        // The window fades both ends to zero, so cutting the stretch out does not add false high
        // frequencies. It needs a count of at least 2.
        const double w = 0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * i / (count - 1));
        a[i] = s[start + i] * w;
    }
    fft(a);
    double weighted = 0.0;
    double total = 0.0;
    for (size_t k = 1; k < n / 2; ++k) {
        const double mag = std::abs(a[k]);
        weighted += mag * k * sampleRate / static_cast<double>(n);
        total += mag;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

double Analysis::pitch(const std::vector<float>& s, size_t start, size_t count, int sampleRate,
                       double minHz, double maxHz) {
    const size_t minLag = static_cast<size_t>(sampleRate / maxHz);
    const size_t maxLag = static_cast<size_t>(sampleRate / minHz) + 1;
    // The longest comparison reads up to start + count + maxLag, so a signal too short for the
    // lowest pitch returns 0.
    if (start + count + maxLag + 1 > s.size() || minLag < 2) {
        return 0.0;
    }
    std::vector<double> d(maxLag + 2, 0.0);
    for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const double diff = static_cast<double>(s[start + i]) - s[start + i + lag];
            sum += diff * diff;
        }
        d[lag] = sum;
    }
    // Normalise each lag by the mean of the lags below it.
    std::vector<double> cm(maxLag + 2, 1.0);
    double running = 0.0;
    for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
        running += d[lag];
        // This is the lag's difference over the average so far. With differences 4 and 2, lag 2
        // gives 2 * 2 / 6 = 0.67.
        cm[lag] = running > 0.0 ? d[lag] * static_cast<double>(lag) / running : 1.0;
    }
    constexpr double kThreshold = 0.15;
    // The first dip under the threshold wins, not the deepest: twice the period matches as well
    // and would be heard an octave low. The inner loop then slides to the bottom of that dip.
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
        if (cm[lag] < kThreshold) {
            while (lag + 1 <= maxLag && cm[lag + 1] < cm[lag]) {
                ++lag;
            }
            // Parabolic refinement around the minimum.
            const double a = cm[lag - 1];
            const double b = cm[lag];
            const double c = cm[lag + 1];
            const double denom = a - 2.0 * b + c;
            // With neighbours 0.3 and 0.2 around 0.1 the shift is 0.05 / 0.3 = 0.17, so lag 100 at
            // 44100 Hz gives 440.3 Hz instead of 441.
            const double shift = denom != 0.0 ? 0.5 * (a - c) / denom : 0.0;
            return sampleRate / (static_cast<double>(lag) + shift);
        }
    }
    return 0.0;
}

}  // namespace sg
