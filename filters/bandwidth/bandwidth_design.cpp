#include "bandwidth_design.h"

#include <cmath>
#include <cstdio>

#include "framework/host/host_services.h"
#include "framework/host/numeric.h"

const char kIterationLimitMessage[] = "Reached maximum iteration count. Results may be bad.";

namespace {

constexpr int kGridDensity = 16;
constexpr int kMaxIterations = 40;
constexpr int kExtremaCapacity = 100;
constexpr double kTwoPi = 6.283185307179586476925;

// Taylor series of cos and sin around 0, good to the last bit for |x| <= pi/4.
double CosSeries(double x) {
    double x2 = x * x, p = 1.0;
    for (int k = 11; k >= 1; --k) p = 1.0 - x2 / double((2 * k - 1) * (2 * k)) * p;
    return p;
}
double SinSeries(double x) {
    double x2 = x * x, p = 1.0;
    for (int k = 11; k >= 1; --k) p = 1.0 - x2 / double((2 * k) * (2 * k + 1)) * p;
    return x * p;
}

// Work arrays of one design. Every block comes from the host and goes back
// to it, whatever path the design leaves by.
struct Work {
    double* grid = nullptr;
    double* des = nullptr;
    double* wt = nullptr;
    double* err = nullptr;
    int* ext = nullptr;
    double* a = nullptr;
    double* x = nullptr;
    double* y = nullptr;
    double* ad = nullptr;
    int* found = nullptr;
    int gridSize = 0;
    int r = 0;

    template <typename T>
    static bool Take(T** p, int count) {
        *p = static_cast<T*>(Host().NewPointerBlock(int32_t(sizeof(T)) * count));
        return *p != nullptr;
    }
    bool Allocate(int foundCapacity) {
        bool ok = Take(&grid, gridSize) & Take(&des, gridSize) & Take(&wt, gridSize) &
                  Take(&err, gridSize) & Take(&ext, r + 1) & Take(&a, r + 1) & Take(&x, r + 1) &
                  Take(&y, r + 1) & Take(&ad, r + 1) & Take(&found, foundCapacity);
        return ok;
    }
    ~Work() {
        void* blocks[] = {grid, des, wt, err, ext, a, x, y, ad, found};
        for (void* b : blocks)
            if (b) Host().DisposePointerBlock(b);
    }
};

// Barycentric interpolation parameters (x, ad, y, delta) from the extremal set.
void InterpolationParameters(Work& w) {
    const int r = w.r;
    for (int i = 0; i <= r; ++i) w.x[i] = CosTurns(w.grid[w.ext[i]]);
    const int ld = (r - 1) / 15 + 1;
    for (int i = 0; i <= r; ++i) {
        double denominator = 1.0;
        for (int j = 0; j < ld; ++j)
            for (int k = j; k <= r; k += ld)
                if (k != i) denominator = denominator * 2.0 * (w.x[i] - w.x[k]);
        if (std::fabs(denominator) < 0.00001) denominator = 0.00001;
        w.ad[i] = 1.0 / denominator;
    }
    double numerator = 0.0, denominator = 0.0, sign = 1.0;
    for (int i = 0; i <= r; ++i) {
        numerator += w.ad[i] * w.des[w.ext[i]];
        denominator += sign * w.ad[i] / w.wt[w.ext[i]];
        sign = -sign;
    }
    const double delta = numerator / denominator;
    sign = 1.0;
    for (int i = 0; i <= r; ++i) {
        w.y[i] = w.des[w.ext[i]] - sign * delta / w.wt[w.ext[i]];
        sign = -sign;
    }
}

// The interpolated response at frequency f (barycentric Lagrange form).
double Response(const Work& w, double f) {
    const double xc = CosTurns(f);
    double numerator = 0.0, denominator = 0.0;
    for (int i = 0; i <= w.r; ++i) {
        double c = xc - w.x[i];
        if (std::fabs(c) < 1e-7) return w.y[i];
        c = w.ad[i] / c;
        denominator += c;
        numerator += c * w.y[i];
    }
    return numerator / denominator;
}

// Finds the local extrema of the error, thins them to r + 1 and makes them the
// new extremal set. False when fewer than r + 1 are found.
bool SearchExtrema(Work& w) {
    const double* e = w.err;
    const int g = w.gridSize;
    int* list = w.found;
    int k = 0;
    if ((e[0] > 0 && e[0] > e[1]) || (e[0] < 0 && e[0] < e[1])) list[k++] = 0;
    for (int i = 1; i < g - 1; ++i)
        if ((e[i] >= e[i - 1] && e[i] > e[i + 1] && e[i] > 0) ||
            (e[i] <= e[i - 1] && e[i] < e[i + 1] && e[i] < 0))
            list[k++] = i;
    const int j = g - 1;
    if ((e[j] > 0 && e[j] > e[j - 1]) || (e[j] < 0 && e[j] < e[j - 1])) list[k++] = j;
    // The exchange needs r + 1 points; with fewer this length cannot go on.
    if (k < w.r + 1) return false;

    for (int extra = k - (w.r + 1); extra > 0; --extra) {
        bool up = e[list[0]] > 0, alternating = true;
        int l = 0;
        for (int m = 1; m < k; ++m) {
            if (std::fabs(e[list[m]]) < std::fabs(e[list[l]])) l = m;
            if (up && e[list[m]] < 0) {
                up = false;
            } else if (!up && e[list[m]] > 0) {
                up = true;
            } else {
                alternating = false;
                break;
            }
        }
        // Alternating already: drop the end with the smaller error.
        if (alternating && extra == 1)
            l = std::fabs(e[list[k - 1]]) < std::fabs(e[list[0]]) ? k - 1 : 0;
        for (int m = l; m < k - 1; ++m) list[m] = list[m + 1];
        --k;
    }
    for (int i = 0; i <= w.r; ++i) w.ext[i] = list[i];
    return true;
}

bool Converged(const Work& w) {
    double lo = std::fabs(w.err[w.ext[0]]), hi = lo;
    for (int i = 1; i <= w.r; ++i) {
        double v = std::fabs(w.err[w.ext[i]]);
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    return (hi - lo) / hi < 0.0001;
}

void Report(DesignMessageHook report) {
    if (!report) return;
    char text[256];
    std::snprintf(text, sizeof text, "%s", kIterationLimitMessage);
    report(text);
}

// Quantises the double taps into the kernel. The scale is the largest tap
// magnitude: narrow designs have end taps more negative than the centre is
// positive, and scaling by the centre alone would overflow 16 bits.
void Quantise(const double* h, int n, bool roundHalfUp, LowpassKernel* kernel) {
    double hmax = 0.0;
    for (int i = 0; i < n; ++i)
        if (std::fabs(h[i]) > hmax) hmax = std::fabs(h[i]);
    if (!(hmax > 0.0) || !std::isfinite(hmax)) return;  // nothing to scale: keep the kernel
    int32_t sum = 0;
    for (int i = 0; i < n; ++i) {
        double v = 32767.0 * h[i] / hmax;
        int32_t c = TruncToInt32(roundHalfUp ? v + 0.5 : v);
        kernel->coefficients[i] = int16_t(c);
        sum += c;
    }
    kernel->tapCount = n;
    kernel->coefficientSum = sum;
}

void DesignOne(int32_t bandwidthKHz, int32_t sampleRateHz, int startTaps, bool roundHalfUp,
               LowpassKernel* kernel, DesignMessageHook report) {
    double pass = 0.0, stop = 0.0;
    if (!LowpassBandEdges(bandwidthKHz, sampleRateHz, &pass, &stop)) return;
    const double edges[4] = {0.0, pass, stop, 0.5};
    const double desired[2] = {1.0, 0.0};
    const double weights[2] = {2.0, 1.0};
    double h[kMaxKernelTaps];
    for (int n = startTaps; n < 50; n += 2) {
        if (DesignEquiripple(h, n, 2, edges, desired, weights, 1, report)) {
            Quantise(h, n, roundHalfUp, kernel);
            return;
        }
    }
}

}  // namespace

double CosTurns(double turns) {
    double t = std::fabs(turns);
    t -= std::floor(t);           // one period: [0, 1)
    if (t > 0.5) t = 1.0 - t;     // cos is even about half a turn
    bool negate = false;
    if (t > 0.25) {               // cos(pi - a) = -cos(a)
        t = 0.5 - t;
        negate = true;
    }
    double c = t > 0.125 ? SinSeries((0.25 - t) * kTwoPi) : CosSeries(t * kTwoPi);
    return negate ? -c : c;
}

bool DesignEquiripple(double* taps, int n, int bandCount, const double* bandEdges,
                      const double* desired, const double* weights, int kind,
                      DesignMessageHook report) {
    if (kind != 1 || n < 1 || n % 2 == 0 || n > kMaxKernelTaps || bandCount < 1) return false;
    Work w;
    w.r = (n + 1) / 2;
    const double delf = 0.5 / (kGridDensity * w.r);
    int gridSize = 0;
    for (int b = 0; b < bandCount; ++b)
        gridSize += TruncToInt32((bandEdges[2 * b + 1] - bandEdges[2 * b]) *
                                     (2 * w.r * kGridDensity) + 0.5);
    if (gridSize < 2) return false;
    // Points per band. A band without a point (the clamped stop band of a
    // short kernel) leaves nothing to design against: this length fails and
    // the caller tries a longer one, whose finer grid reaches the band.
    int counts[8];
    if (bandCount > 8) return false;
    int laid = 0;
    for (int b = 0; b < bandCount; ++b) {
        int k = TruncToInt32((bandEdges[2 * b + 1] - bandEdges[2 * b]) / delf + 0.5);
        if (k >= gridSize) k = gridSize - 1;
        if (k <= 0) return false;
        counts[b] = k;
        laid += k;
    }
    // The grid holds exactly the points laid, so every point has a frequency,
    // a desired value and a weight.
    w.gridSize = laid;
    if (w.gridSize < w.r + 1) return false;
    // The extremum list can hold every grid point, never fewer than 100.
    if (!w.Allocate(w.gridSize > kExtremaCapacity ? w.gridSize : kExtremaCapacity)) return false;

    int j = 0;
    for (int b = 0; b < bandCount; ++b) {
        double f = bandEdges[2 * b];
        for (int m = 0; m < counts[b]; ++m) {
            w.grid[j] = f;
            w.des[j] = desired[b];
            w.wt[j] = weights[b];
            f += delf;
            ++j;
        }
        w.grid[j - 1] = bandEdges[2 * b + 1];
    }
    for (int i = 0; i <= w.r; ++i) w.ext[i] = (i * (w.gridSize - 1)) / w.r;

    bool converged = false;
    for (int iteration = 0; iteration < kMaxIterations && !converged; ++iteration) {
        InterpolationParameters(w);
        for (int g = 0; g < w.gridSize; ++g) w.err[g] = w.wt[g] * (w.des[g] - Response(w, w.grid[g]));
        if (!SearchExtrema(w)) return false;
        converged = Converged(w);
    }
    if (!converged) {
        Report(report);
        return false;
    }

    InterpolationParameters(w);
    const int half = (n - 1) / 2;
    for (int i = 0; i <= half; ++i) w.a[i] = Response(w, double(i) / n);
    const double m = (n - 1) * 0.5;
    for (int t = 0; t < n; ++t) {
        double v = w.a[0];
        for (int k = 1; k <= m; ++k) v += 2.0 * w.a[k] * CosTurns((t - m) / n * k);
        taps[t] = v / n;
    }
    return true;
}

void StartingTapCounts(int32_t chromaKHz, int* lumaTaps, int* chromaTaps) {
    if (chromaKHz >= 1050) {
        *lumaTaps = 13, *chromaTaps = 11;
    } else if (chromaKHz >= 750) {
        *lumaTaps = 17, *chromaTaps = 15;
    } else if (chromaKHz >= 450) {
        *lumaTaps = 23, *chromaTaps = 23;
    } else {
        *lumaTaps = 37, *chromaTaps = 37;
    }
}

bool LowpassBandEdges(int32_t bandwidthKHz, int32_t sampleRateHz, double* passEdge,
                      double* stopEdge) {
    const double fs = sampleRateHz * 1e-6;
    const double f = bandwidthKHz * 0.001;
    double pass = 0.85 * f / fs, stop = 1.185 * f / fs;
    if (stop >= 0.498) stop = 0.498;
    *passEdge = pass;
    *stopEdge = stop;
    // A zero or negative rate or bandwidth, or a pass band reaching the
    // clamped stop edge, describes no low-pass.
    return std::isfinite(pass) && pass > 0.0 && pass < stop;
}

void DesignBandwidthKernels(int32_t lumaKHz, int32_t chromaKHz, int32_t sampleRateHz,
                            LowpassKernel* luma, LowpassKernel* chroma, DesignMessageHook report) {
    int lumaTaps = 0, chromaTaps = 0;
    StartingTapCounts(chromaKHz, &lumaTaps, &chromaTaps);
    DesignOne(lumaKHz, sampleRateHz, lumaTaps, false, luma, report);
    DesignOne(chromaKHz, sampleRateHz, chromaTaps, true, chroma, report);
}

bool IsUsableKernel(const LowpassKernel& k) {
    if (k.tapCount < 1 || k.tapCount > kMaxKernelTaps || k.tapCount % 2 == 0) return false;
    int32_t sum = 0;
    for (int i = 0; i < k.tapCount; ++i) sum += k.coefficients[i];
    return k.coefficientSum > 0 && k.coefficientSum == sum;
}
