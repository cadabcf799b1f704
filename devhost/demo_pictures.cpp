/*
 * Builds six named synthetic test pictures of any size, each stored row-major as 32-bit pixels
 * with red in bits 16-23, green in 8-15, blue in 0-7 and alpha always 0xFF. Every builder starts
 * from an all-black Blank picture of the requested size and writes pixels at index y * w + x.
 * MakeDemoPictures runs all six at one size and pairs each picture with a short name. LumaRamp
 * divides by w - 1, so a width of at least 2 is needed.
 */
#include "demo_pictures.h"

#include <cmath>
#include <cstdint>

namespace {

// Packs with alpha forced to 0xFF; it does not mask or clamp, so callers pass components already
// in 0..255 (SkinPatches and Dropouts clamp first).
uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

Picture Blank(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(size_t(w) * size_t(h), Rgb(0, 0, 0));
    return p;
}

// Seven bars (white, yellow, cyan, green, magenta, red, blue) at the given
// level over two thirds, then reverse-order castellations and a PLUGE strip.
Picture ColourBars(int w, int h, int level) {
    // Every pixel is overwritten below, so starting from Blank only fixes the size.
    Picture p = Blank(w, h);
    const int bars[7][3] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0}, {1, 0, 1}, {1, 0, 0}, {0, 0, 1}};
    const int castle[7] = {6, -1, 4, -1, 2, -1, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The bar index runs 0..6 across the width; e.g. w = 720, x = 500 gives 3500 / 720 =
            // 4, the fifth bar (magenta).
            int i = x * 7 / w;
            uint32_t c;
            if (y < h * 2 / 3) {
                c = Rgb(bars[i][0] * level, bars[i][1] * level, bars[i][2] * level);
            } else if (y < h * 3 / 4) {
                // In the band from two thirds to three quarters down, castle pairs bars in reverse
                // order and uses -1 for black gaps between them.
                int j = castle[i];
                c = j < 0 ? Rgb(0, 0, 0) : Rgb(bars[j][0] * level, bars[j][1] * level, bars[j][2] * level);
            } else {
                // Six equal steps across the bottom quarter; x < w keeps k at most 5.
                int k = x * 6 / w;  // -I, white, +Q, black, pluge steps
                const uint32_t strip[6] = {Rgb(0, 33, 76), Rgb(255, 255, 255), Rgb(50, 0, 106),
                                           Rgb(0, 0, 0), Rgb(8, 8, 8), Rgb(20, 20, 20)};
                c = strip[k];
            }
            p.pixels[size_t(y) * w + x] = c;
        }
    return p;
}

Picture LumaRamp(int w, int h) {
    Picture p = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer ramp from 0 at the first column to 255 at the last; the four bands by y * 4
            // / h are each a quarter of the height.
            int v = x * 255 / (w - 1);
            int band = y * 4 / h;  // grey, red, green, blue ramps
            p.pixels[size_t(y) * w + x] =
                band == 0 ? Rgb(v, v, v) : band == 1 ? Rgb(v, 0, 0) : band == 2 ? Rgb(0, v, 0) : Rgb(0, 0, v);
        }
    return p;
}

Picture ZonePlate(int w, int h) {
    Picture p = Blank(w, h);
    // The cosine phase grows with the squared distance from the centre, so rings get finer
    // outward. At the centre cos is 1, giving v = int(254.5) = 254; at cos = -1, v = int(0.5) = 0.
    const double k = 3.14159265358979 / (2.0 * w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = x - w / 2.0, dy = y - h / 2.0;
            int v = int(127.5 + 127.0 * std::cos(k * (dx * dx + dy * dy)));
            p.pixels[size_t(y) * w + x] = Rgb(v, v, v);
        }
    return p;
}

Picture SkinPatches(int w, int h) {
    Picture p = Blank(w, h);
    const int tones[8][3] = {{255, 224, 196}, {241, 194, 125}, {224, 172, 105}, {198, 134, 66},
                             {141, 85, 36},   {92, 58, 36},    {230, 150, 120}, {200, 120, 100}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Two rows of four patches: (y * 2 / h) picks the row and x * 4 / w the column, giving
            // indices 0..7.
            const int* t = tones[(y * 2 / h) * 4 + x * 4 / w];
            // Fine texture so that detail softening shows.
            int n = ((x * 7 + y * 13) % 5) * 6 - 12;
            // n is one of -12, -6, 0, 6, 12; each channel is clamped to 0..255 after adding it.
            auto c = [n](int v) { return v + n < 0 ? 0 : (v + n > 255 ? 255 : v + n); };
            p.pixels[size_t(y) * w + x] = Rgb(c(t[0]), c(t[1]), c(t[2]));
        }
    return p;
}

// A smooth picture crossed by bright and dark streaks one and two lines high.
Picture Dropouts(int w, int h) {
    Picture p = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels[size_t(y) * w + x] = Rgb(60 + x * 100 / w, 80 + y * 80 / h, 120);
    // Each streak row holds start line, first column, end column (exclusive) and height in lines.
    const int streaks[6][4] = {{h / 7, w / 10, w / 3, 1},     {2 * h / 7, w / 2, w - w / 8, 2},
                               {3 * h / 7, w / 5, w / 2, 1},  {4 * h / 7, w / 3, w / 2 + w / 5, 2},
                               {5 * h / 7, w / 8, w / 3, 1},  {6 * h / 7, w / 2, w - w / 5, 1}};
    for (int i = 0; i < 6; ++i)
        for (int dy = 0; dy < streaks[i][3]; ++dy)
            for (int x = streaks[i][1]; x < streaks[i][2]; ++x)
                p.pixels[size_t(streaks[i][0] + dy) * w + x] = i % 2 ? Rgb(250, 250, 250) : Rgb(5, 5, 5);
    // Fainter one-line streaks, from barely above the picture to clearly
    // above it, between the strong ones: how far each sensitivity reaches.
    const int lift[4] = {30, 55, 80, 105};
    for (int i = 0; i < 4; ++i) {
        int y = (2 * i + 3) * h / 14 + 1;
        if (y >= h) continue;
        for (int x = w / 6; x < w - w / 6; ++x) {
            uint32_t& px = p.pixels[size_t(y) * w + x];
            // Adds the same lift to each channel of the gradient and clamps at 255.
            int r = int(px >> 16 & 255) + lift[i], g = int(px >> 8 & 255) + lift[i], b = int(px & 255) + lift[i];
            px = Rgb(r > 255 ? 255 : r, g > 255 ? 255 : g, b > 255 ? 255 : b);
        }
    }
    return p;
}

}  // namespace

// bars75 is ColourBars at level 191 and bars100 at 255; the other four take no level.
std::vector<DemoPicture> MakeDemoPictures(int w, int h) {
    return {{"bars75", ColourBars(w, h, 191)}, {"bars100", ColourBars(w, h, 255)},
            {"ramp", LumaRamp(w, h)},          {"zoneplate", ZonePlate(w, h)},
            {"skin", SkinPatches(w, h)},       {"dropouts", Dropouts(w, h)}};
}
