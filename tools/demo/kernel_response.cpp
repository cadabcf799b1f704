// The frequency responses of the bandwidth filter's two kernels, as designed
// for a settings block, drawn as an SVG plot against the block's target
// bandwidths (for the demo page).
//
//   tv_kernel_response SETTINGS.bin OUT.svg
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "filters/bandwidth/bandwidth_design.h"
#include "filters/bandwidth/bandwidth_settings.h"
#include "devhost/memory_host.h"

namespace {

// Plot layout in pixels: the plot area runs from x = kLeft to kWidth - kRight (46..468) and from y
// = kTop to kHeight - kBottom (14..226).
const double kPi = 3.14159265358979323846;
const int kWidth = 480, kHeight = 260, kLeft = 46, kRight = 12, kTop = 14, kBottom = 34;
// The vertical axis spans -60 dB to +6 dB, so a gain of 0 dB sits a little below the top edge.
const double kFloorDb = -60, kCeilingDb = 6;

// |H(f)| in dB of a kernel normalised by its divisor, f in cycles per sample.
double ResponseDb(const LowpassKernel& k, double f) {
    // Evaluates the kernel's transfer function at f as a sum of cos and sin terms over the taps.
    // Dividing by coefficientSum makes the response 0 dB at f = 0 when the taps add up to
    // coefficientSum. The magnitude is floored at 1e-9 before log10 and the result is clamped to
    // kFloorDb.
    double re = 0, im = 0;
    // Tap offsets are taken from the middle tap; for 7 taps the centre is 3 and the offsets are
    // -3..3. Shifting the index only changes the phase, not the magnitude that is plotted.
    const int centre = k.tapCount / 2;
    for (int i = 0; i < k.tapCount; ++i) {
        re += k.coefficients[i] * std::cos(2 * kPi * f * (i - centre));
        im -= k.coefficients[i] * std::sin(2 * kPi * f * (i - centre));
    }
    double magnitude = std::sqrt(re * re + im * im) / k.coefficientSum;
    double db = 20 * std::log10(magnitude > 1e-9 ? magnitude : 1e-9);
    return db < kFloorDb ? kFloorDb : db;
}

// Maps 0..nyquistMHz linearly onto the plot width; half of Nyquist lands at 46 + 422 * 0.5 = 257.
double X(double mhz, double nyquistMHz) { return kLeft + (kWidth - kLeft - kRight) * mhz / nyquistMHz; }
// Maps kCeilingDb to kTop and kFloorDb to the bottom edge; 0 dB lands at 14 + 212 * 6 / 66, about
// 33.3.
double Y(double db) { return kTop + (kHeight - kTop - kBottom) * (kCeilingDb - db) / (kCeilingDb - kFloorDb); }

std::string Curve(const LowpassKernel& k, double nyquistMHz, const char* colour) {
    std::string points;
    char p[48];
    // Takes 401 samples from 0 to 0.5 cycles per sample. Each f is shown at 2 * f * nyquistMHz, so
    // f = 0.25 plots at half of Nyquist.
    for (int i = 0; i <= 400; ++i) {
        double f = 0.5 * i / 400;  // cycles per sample, up to Nyquist
        std::snprintf(p, sizeof p, "%.1f,%.1f ", X(2 * f * nyquistMHz, nyquistMHz), Y(ResponseDb(k, f)));
        points += p;
    }
    return std::string("<polyline fill=\"none\" stroke=\"") + colour + "\" stroke-width=\"1.5\" points=\"" +
           points + "\"/>\n";
}

std::string Target(double mhz, double nyquistMHz, const char* colour, const char* label) {
    char s[320];
    // The label sits 10 px below the top for a colour whose second character is 'f' (the white
    // luma line) and 22 px below otherwise, so the two target labels do not overlap.
    std::snprintf(s, sizeof s,
                  "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"%s\" stroke-dasharray=\"4 3\"/>"
                  "<text x=\"%.1f\" y=\"%d\" fill=\"%s\" font-size=\"10\">%s %.2f MHz</text>\n",
                  X(mhz, nyquistMHz), kTop, X(mhz, nyquistMHz), kHeight - kBottom, colour,
                  X(mhz, nyquistMHz) + 3, kTop + (colour[1] == 'f' ? 10 : 22), colour, label, mhz);
    return s;
}

std::string Axes(double nyquistMHz) {
    std::string s;
    char t[256];
    // Horizontal grid lines at 0, -20, -40 and -60 dB, each labelled at the left margin.
    for (int db = 0; db >= int(kFloorDb); db -= 20) {
        std::snprintf(t, sizeof t,
                      "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#444\"/>"
                      "<text x=\"%d\" y=\"%.1f\" fill=\"#aaa\" font-size=\"10\" text-anchor=\"end\">%d dB</text>\n",
                      kLeft, Y(db), kWidth - kRight, Y(db), kLeft - 4, Y(db) + 3, db);
        s += t;
    }
    // A vertical grid line and label at each whole MHz up to the integer part of Nyquist.
    for (int mhz = 0; mhz <= int(nyquistMHz); ++mhz) {
        std::snprintf(t, sizeof t,
                      "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"#333\"/>"
                      "<text x=\"%.1f\" y=\"%d\" fill=\"#aaa\" font-size=\"10\" text-anchor=\"middle\">%d</text>\n",
                      X(mhz, nyquistMHz), kTop, X(mhz, nyquistMHz), kHeight - kBottom, X(mhz, nyquistMHz),
                      kHeight - kBottom + 12, mhz);
        s += t;
    }
    std::snprintf(t, sizeof t, "<text x=\"%d\" y=\"%d\" fill=\"#aaa\" font-size=\"10\" text-anchor=\"middle\">MHz "
                  "(sampled at %.2f MHz)</text>\n", (kLeft + kWidth) / 2, kHeight - 4, 2 * nyquistMHz);
    return s + t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tv_kernel_response SETTINGS.bin OUT.svg\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file shorter than a settings block is rejected; any extra bytes past the block are
    // ignored.
    if (bytes.size() < size_t(kBandwidthSettingsSize)) {
        std::fprintf(stderr, "tv_kernel_response: %s is not a bandwidth settings block\n", argv[1]);
        return 2;
    }
    BandwidthSettings s = AsBandwidthSettings(reinterpret_cast<uint8_t*>(bytes.data()));
    // A rate of zero or less would make nyquist zero or negative, and X divides by it.
    if (s.sampleRate <= 0) {
        std::fprintf(stderr, "tv_kernel_response: %s has no sample rate\n", argv[1]);
        return 2;
    }
    // The kernels this block renders with: a design from its parameters (the
    // design takes its work memory from the host's services).
    memory_host::Install();
    // The kernels read from the file are discarded and designed again from the block's parameters.
    // The host memory must already be installed, because the design takes its work memory from the
    // host services.
    s.lumaKernel = LowpassKernel{};
    s.chromaKernel = LowpassKernel{};
    DesignBandwidthKernels(s.lumaBandwidth, s.chromaBandwidth, s.sampleRate, &s.lumaKernel, &s.chromaKernel);
    // sampleRate is in Hz, so this gives Nyquist in MHz; for example, 13.5e6 gives 6.75.
    const double nyquist = s.sampleRate / 2e6;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) +
                      "\" height=\"" + std::to_string(kHeight) + "\" style=\"background:#181818;font-family:sans-serif\">\n";
    svg += Axes(nyquist);
    // Each curve is drawn only when its kernel passes IsUsableKernel, while both target lines are
    // always drawn.
    if (IsUsableKernel(s.lumaKernel)) svg += Curve(s.lumaKernel, nyquist, "#ffffff");
    if (IsUsableKernel(s.chromaKernel)) svg += Curve(s.chromaKernel, nyquist, "#e0a040");
    // The bandwidths are divided by 1000 to get MHz, the unit of the axis.
    svg += Target(s.lumaBandwidth / 1000.0, nyquist, "#ffffff", "luma");
    svg += Target(s.chromaBandwidth / 1000.0, nyquist, "#e0a040", "chroma");
    svg += "</svg>\n";
    FILE* f = std::fopen(argv[2], "wb");
    // Opening, writing the whole string and closing must all succeed, or the tool reports the path
    // and exits with 2.
    if (!f || std::fwrite(svg.data(), 1, svg.size(), f) != svg.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "tv_kernel_response: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
