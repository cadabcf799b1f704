// Draws the plug-ins' pictures at build time: the tool palettes, the eight
// monitor cursors, the knob, the warning sign, the maker's logos and the
// About banner. Writes Windows .bmp and .cur files into the given folder.
//
//   draw_resources OUTDIR
//
// Shapes are rendered with 4 x 4 supersampling; small pictures that Windows
// maps or masks by colour (palettes, cursors, keyed bitmaps) are kept free
// of blends with their key colour.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Channels are 0..255 held as doubles, so blends stay unrounded until Packed quantises them.
struct Rgb {
    double r, g, b;
};
// Splits 0xRRGGBB into channels; 0x1E88C8 gives (30, 136, 200).
Rgb Hex(uint32_t v) { return Rgb{double(v >> 16 & 255), double(v >> 8 & 255), double(v & 255)}; }
// Linear blend: t = 0 gives a, t = 1 gives b, and t = 0.25 gives a quarter of the way to b.
Rgb Mix(Rgb a, Rgb b, double t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Pixels are stored row-major with the top row first. px holds colour and alpha holds accumulated
// coverage, which starts at 0.
struct Canvas {
    int w, h;
    std::vector<Rgb> px;
    std::vector<double> alpha;  // coverage of drawn shapes (cursors use it as the mask)
    Canvas(int w_, int h_, Rgb fill) : w(w_), h(h_), px(size_t(w_ * h_), fill), alpha(size_t(w_ * h_), 0) {}
    // There is no bounds check here; Fill clamps its box to the canvas, and Art checks its own
    // limits.
    Rgb& at(int x, int y) { return px[size_t(y * w + x)]; }
};

typedef std::function<bool(double, double)> Inside;
typedef std::function<Rgb(double, double)> Paint;

// Fills a shape with 4 x 4 samples per pixel over a box.
void Fill(Canvas& c, double x0, double y0, double x1, double y1, const Inside& inside, const Paint& paint,
          double opacity = 1.0) {
    // The shape's box is widened to whole pixels with floor and ceil, then clamped to the canvas.
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(c.w - 1, int(std::ceil(x1))), iy1 = std::min(c.h - 1, int(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            // Sixteen samples per pixel, at offsets 0.125, 0.375, 0.625 and 0.875 on each axis.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
            // Pixels with no inside samples are left alone, so their alpha stays exactly 0; Knob
            // and MakerLogo test alpha == 0 to find untouched pixels.
            if (!hits) continue;
            // Coverage times opacity; for example, 8 hits at opacity 0.5 gives t = 0.25.
            double t = hits / 16.0 * opacity;
            // The paint is evaluated once, at the pixel centre, rather than at each sample.
            c.at(x, y) = Mix(c.at(x, y), paint(x + 0.5, y + 0.5), t);
            double& a = c.alpha[size_t(y * c.w + x)];
            // Coverage combines as a + (1 - a) t, so it never goes above 1. For example, 0.5 then
            // 0.5 gives 0.75.
            a = a + (1 - a) * t;
        }
}

Paint Solid(Rgb color) {
    return [color](double, double) { return color; };
}

void Disc(Canvas& c, double cx, double cy, double r, const Paint& p, double opacity = 1.0) {
    Fill(c, cx - r, cy - r, cx + r, cy + r,
         [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, p, opacity);
}

// The ring lies between r - thickness and r, so its outer edge is at r. Distances are compared as
// squares to avoid a sqrt.
void Ring(Canvas& c, double cx, double cy, double r, double thickness, Rgb color) {
    double ri = r - thickness;
    Fill(c, cx - r, cy - r, cx + r, cy + r,
         [=](double x, double y) {
             double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
             return d <= r * r && d >= ri * ri;
         },
         Solid(color));
}

// Distance from a point to the segment AB. t is clamped to 0..1, which rounds the ends. A
// zero-length segment uses t = 0, the distance to A.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double len = dx * dx + dy * dy;
    double t = len > 0 ? ((px - ax) * dx + (py - ay) * dy) / len : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    double qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

// A line is every point within width / 2 of the segment: a capsule with round caps.
void Line(Canvas& c, double ax, double ay, double bx, double by, double width, const Paint& p,
          double opacity = 1.0) {
    double r = width / 2;
    Fill(c, std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
         [=](double x, double y) { return SegmentDistance(x, y, ax, ay, bx, by) <= r; }, p, opacity);
}

// The box is half-open, so integer bounds cover whole pixels with no blended edge. For example,
// Box(2, 5, 11, 8) fills columns 2..10 and rows 5..7.
void Box(Canvas& c, double x0, double y0, double x1, double y1, const Paint& p, double opacity = 1.0) {
    Fill(c, x0, y0, x1, y1, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, p,
         opacity);
}

// Even-odd crossing test over the polygon's edges, sampled inside the points' bounding box.
void Polygon(Canvas& c, const std::vector<std::pair<double, double>>& pts, const Paint& p) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto& q : pts) {
        x0 = std::min(x0, q.first), y0 = std::min(y0, q.second);
        x1 = std::max(x1, q.first), y1 = std::max(y1, q.second);
    }
    Fill(c, x0, y0, x1, y1,
         [&pts](double x, double y) {
             bool in = false;
             // j trails i and starts at the last vertex, so the closing edge from the last point
             // back to the first is included.
             for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                 double xi = pts[i].first, yi = pts[i].second, xj = pts[j].first, yj = pts[j].second;
                 // The first condition means the edge crosses the sample's row, which also
                 // guarantees yj != yi before the division.
                 if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
             }
             return in;
         },
         p);
}

// A stroke font for the few capitals the pictures carry: polylines in a box
// of width 0..w and height 0..1 (top 0).
struct Glyph {
    // Advance width in cap heights; 'I' has width 0, so it advances by the letter gap alone.
    double width;
    std::vector<std::vector<std::pair<double, double>>> strokes;
};
// Built once, on the first call, and shared after that.
const std::map<char, Glyph>& Font() {
    static const std::map<char, Glyph> font = {
        {'A', {0.72, {{{0, 1}, {0.36, 0}, {0.72, 1}}, {{0.13, 0.64}, {0.59, 0.64}}}}},
        {'B', {0.6, {{{0, 0}, {0, 1}, {0.44, 1}, {0.58, 0.86}, {0.58, 0.64}, {0.44, 0.5}, {0, 0.5}},
                     {{0, 0}, {0.4, 0}, {0.53, 0.12}, {0.53, 0.38}, {0.4, 0.5}}}}},
        {'C', {0.64, {{{0.64, 0.12}, {0.5, 0}, {0.2, 0}, {0, 0.2}, {0, 0.8}, {0.2, 1}, {0.5, 1}, {0.64, 0.88}}}}},
        {'D', {0.64, {{{0, 0}, {0, 1}, {0.4, 1}, {0.64, 0.76}, {0.64, 0.24}, {0.4, 0}, {0, 0}}}}},
        {'E', {0.54, {{{0.54, 0}, {0, 0}, {0, 1}, {0.54, 1}}, {{0, 0.5}, {0.44, 0.5}}}}},
        {'F', {0.52, {{{0.52, 0}, {0, 0}, {0, 1}}, {{0, 0.5}, {0.42, 0.5}}}}},
        {'H', {0.64, {{{0, 0}, {0, 1}}, {{0.64, 0}, {0.64, 1}}, {{0, 0.5}, {0.64, 0.5}}}}},
        {'I', {0.0, {{{0, 0}, {0, 1}}}}},
        {'L', {0.5, {{{0, 0}, {0, 1}, {0.5, 1}}}}},
        {'M', {0.8, {{{0, 1}, {0, 0}, {0.4, 0.7}, {0.8, 0}, {0.8, 1}}}}},
        {'N', {0.64, {{{0, 1}, {0, 0}, {0.64, 1}, {0.64, 0}}}}},
        {'O', {0.74, {{{0.22, 0}, {0.52, 0}, {0.74, 0.22}, {0.74, 0.78}, {0.52, 1}, {0.22, 1}, {0, 0.78}, {0, 0.22}, {0.22, 0}}}}},
        {'R', {0.6, {{{0, 1}, {0, 0}, {0.44, 0}, {0.6, 0.14}, {0.6, 0.4}, {0.44, 0.54}, {0, 0.54}}, {{0.3, 0.54}, {0.62, 1}}}}},
        {'S', {0.6, {{{0.6, 0.12}, {0.46, 0}, {0.14, 0}, {0, 0.13}, {0, 0.36}, {0.14, 0.48}, {0.46, 0.52}, {0.6, 0.64}, {0.6, 0.87}, {0.46, 1}, {0.12, 1}, {0, 0.88}}}}},
        {'T', {0.62, {{{0, 0}, {0.62, 0}}, {{0.31, 0}, {0.31, 1}}}}},
        {'U', {0.62, {{{0, 0}, {0, 0.8}, {0.2, 1}, {0.42, 1}, {0.62, 0.8}, {0.62, 0}}}}},
        {'V', {0.7, {{{0, 0}, {0.35, 1}, {0.7, 0}}}}},
        {'Y', {0.66, {{{0, 0}, {0.33, 0.5}, {0.66, 0}}, {{0.33, 0.5}, {0.33, 1}}}}},
        {' ', {0.35, {}}},
    };
    return font;
}

// Draws capitals with the top-left at (x, y), cap height size, stroke width
// weight and letter spacing gap (in cap heights). Returns the advance.
double Text(Canvas& c, double x, double y, double size, double weight, double gap, const std::string& s,
            const Paint& p, bool measureOnly = false) {
    // The pen advances by (width + gap) * size, and characters missing from the font are skipped
    // with no advance. For example, "TE" at size 10 with gap 0.2 moves the pen 8.2 + 7.4 = 15.6,
    // and the function returns 13.6 without the trailing gap.
    double pen = x;
    for (char ch : s) {
        auto it = Font().find(ch);
        if (it == Font().end()) continue;
        const Glyph& g = it->second;
        if (!measureOnly)
            for (auto& stroke : g.strokes)
                for (size_t i = 1; i < stroke.size(); ++i)
                    Line(c, pen + stroke[i - 1].first * size, y + stroke[i - 1].second * size,
                         pen + stroke[i].first * size, y + stroke[i].second * size, weight, p);
        pen += (g.width + gap) * size;
    }
    return pen - x - gap * size;
}

// --- files ---------------------------------------------------------------

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    // Little-endian, low byte first, as BMP and CUR headers require.
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Clamps and rounds each channel to 0..255 and packs the result as 0xRRGGBB; Packed is also used
// as the key for palette lookups.
uint32_t Packed(Rgb c) {
    auto q = [](double v) { return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : std::lround(v))); };
    return q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}

// Returns false if the open, the full write or the close fails; the file is always closed once it
// has been opened.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// 8-bit palette when the picture has at most 256 colours (the toolbar maps
// its grey only in palette bitmaps), else 24-bit.
bool WriteBmp(const std::string& path, Canvas& c) {
    // Colours get palette indices in the order they are first met, scanning from the top row down.
    std::vector<uint32_t> colors;
    std::map<uint32_t, uint8_t> index;
    for (const Rgb& p : c.px) {
        uint32_t v = Packed(p);
        if (index.count(v)) continue;
        // On the 257th distinct colour the list is emptied, which makes the picture a 24-bit
        // bitmap.
        if (colors.size() == 256) {
            colors.clear();
            break;
        }
        index[v] = uint8_t(colors.size());
        colors.push_back(v);
    }
    bool paletted = !colors.empty() && index.size() <= 256;
    int bits = paletted ? 8 : 24;
    // Each row is padded to a multiple of 4 bytes; 42 px at 8 bits needs 44 bytes, and at 24 bits
    // 126 becomes 128.
    int row = ((c.w * bits / 8) + 3) & ~3;
    uint32_t paletteBytes = paletted ? 256 * 4 : 0;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    // File header: 'BM', total size, a reserved field, then the pixel offset past the 14-byte file
    // header, the 40-byte info header and the palette.
    Put32(b, 14 + 40 + paletteBytes + uint32_t(row * c.h));
    Put32(b, 0);
    Put32(b, 14 + 40 + paletteBytes);
    // Info header: size 40, width, and a positive height, which means rows are stored bottom-up.
    // Then 1 plane, the bit count, no compression, the image size, the pixels per metre on each
    // axis, 256 colours used when paletted, and 0 important colours.
    Put32(b, 40);
    Put32(b, uint32_t(c.w));
    Put32(b, uint32_t(c.h));
    Put16(b, 1);
    Put16(b, uint32_t(bits));
    Put32(b, 0);
    Put32(b, uint32_t(row * c.h));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, paletted ? 256 : 0);
    Put32(b, 0);
    if (paletted)
        for (int i = 0; i < 256; ++i) Put32(b, i < int(colors.size()) ? colors[size_t(i)] : 0);
    // Rows are written from the bottom, to match the positive height.
    for (int y = c.h - 1; y >= 0; --y) {
        size_t start = b.size();
        for (int x = 0; x < c.w; ++x) {
            uint32_t v = Packed(c.at(x, y));
            if (paletted) {
                b.push_back(index[v]);
            } else {
                // 24-bit pixels are stored blue, green, red.
                b.push_back(uint8_t(v));
                b.push_back(uint8_t(v >> 8));
                b.push_back(uint8_t(v >> 16));
            }
        }
        while (b.size() - start < size_t(row)) b.push_back(0);
    }
    return Write(path, b);
}

// 32 x 32 cursor, 16 colours: black, white and greys; pixels whose coverage
// is below one half are transparent.
bool WriteCursor(const std::string& path, Canvas& c, int hotX, int hotY) {
    // Only the first six entries are set; the other ten are black, and nearest searches only the
    // first six.
    const uint32_t palette[16] = {0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x404040, 0xE0E0E0};
    auto nearest = [&](Rgb p) {
        int best = 0;
        double bestD = 1e18;
        for (int i = 0; i < 6; ++i) {
            Rgb q = Hex(palette[i]);
            double d = (p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b);
            if (d < bestD) bestD = d, best = i;
        }
        return best;
    };
    // Cursor image: an info header whose height of 64 covers the colour bitmap plus the mask. It
    // has 4 bits per pixel and an image size of 32 rows of 16 colour bytes plus 32 rows of 4 mask
    // bytes, followed by the 16-entry palette.
    std::vector<uint8_t> image;
    Put32(image, 40);
    Put32(image, 32);
    Put32(image, 64);
    Put16(image, 1);
    Put16(image, 4);
    Put32(image, 0);
    Put32(image, 32 * 16 + 32 * 4);
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, 16);
    Put32(image, 0);
    for (uint32_t v : palette) Put32(image, v);
    // Bottom-up colour bitmap, two pixels per byte with the left pixel in the high nibble. Pixels
    // below half coverage get index 0.
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; x += 2) {
            auto nib = [&](int xx) {
                bool on = c.alpha[size_t(y * 32 + xx)] >= 0.5;
                return on ? nearest(c.at(xx, y)) : 0;
            };
            image.push_back(uint8_t(nib(x) << 4 | nib(x + 1)));
        }
    // The mask bit is 1 (transparent) where coverage is below one half, most significant bit
    // leftmost. Thirty-two pixels make 4 bytes per row, which already meets the 4-byte alignment.
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; x += 8) {
            uint8_t m = 0;
            for (int k = 0; k < 8; ++k)
                if (c.alpha[size_t(y * 32 + x + k)] < 0.5) m |= uint8_t(0x80 >> k);
            image.push_back(m);
            if ((x + 8) % 32 == 0) {
            }
        }
    // Directory: reserved 0, type 2 for a cursor, one image. The entry holds 32 x 32, 16 colours,
    // a reserved byte, the hotspot x and y, the image byte count, and the offset 6 + 16 past the
    // directory and the single entry.
    std::vector<uint8_t> b;
    Put16(b, 0);
    Put16(b, 2);
    Put16(b, 1);
    b.push_back(32);
    b.push_back(32);
    b.push_back(16);
    b.push_back(0);
    Put16(b, uint32_t(hotX));
    Put16(b, uint32_t(hotY));
    Put32(b, uint32_t(image.size()));
    Put32(b, 6 + 16);
    b.insert(b.end(), image.begin(), image.end());
    return Write(path, b);
}

// --- pictures ------------------------------------------------------------

const Rgb kBlack = Hex(0x000000), kWhite = Hex(0xFFFFFF), kKeyGrey = Hex(0xC0C0C0);
const Rgb kInk = Hex(0x1E2A3A), kAccent = Hex(0x1E88C8), kAccentDark = Hex(0x0F4F7A);

// Tool icons, 14 x 14, at x offset ox; drawn with hard edges in few colours.
void SplitIcon(Canvas& c, int ox) {
    Box(c, ox + 1, 2, ox + 6, 12, Solid(Hex(0x7A7A7A)));
    Box(c, ox + 8, 2, ox + 13, 12, Solid(Hex(0x2F7FCF)));
    Box(c, ox + 6, 0, ox + 8, 14, Solid(kBlack));
}
void DropperIcon(Canvas& c, int ox) {
    Line(c, ox + 2, 12, ox + 8, 6, 2.2, Solid(kBlack));
    Line(c, ox + 8.5, 5.5, ox + 11, 3, 4.0, Solid(kBlack));
    Line(c, ox + 7, 4, ox + 10, 7, 2.0, Solid(kBlack));
    Line(c, ox + 2.6, 11.4, ox + 6.5, 7.5, 0.9, Solid(Hex(0x3FA0FF)));
}
void MagnifierIcon(Canvas& c, int ox) {
    Ring(c, ox + 5.5, 5.5, 4.6, 1.6, kBlack);
    Disc(c, ox + 5.5, 5.5, 3.0, Solid(Hex(0xE8F4FF)));
    Line(c, ox + 8.6, 8.6, ox + 12.5, 12.5, 2.6, Solid(kBlack));
}
// Pixel art: K black, W white, Y yellow, G grey; anything else untouched.
void Art(Canvas& c, int ox, int oy, const char* const* rows, int count) {
    for (int y = 0; y < count && oy + y < c.h; ++y)
        for (int x = 0; rows[y][x] && ox + x < c.w; ++x) {
            Rgb color;
            switch (rows[y][x]) {
                case 'K': color = kBlack; break;
                case 'W': color = kWhite; break;
                case 'Y': color = Hex(0xFFD800); break;
                case 'G': color = Hex(0x808080); break;
                default: continue;
            }
            c.at(ox + x, oy + y) = color;
            c.alpha[size_t((oy + y) * c.w + ox + x)] = 1;
        }
}

void HandIcon(Canvas& c, int ox) {
    static const char* const art[] = {
        "     KK       ",
        " KK KWWK KK   ",
        "KWWKKWWKKWWK  ",
        "KWWKKWWKKWWK  ",
        "KWWKKWWKKWWKK ",
        " KWWKWWKKWWKWK",
        " KWWWWWWWWWKWK",
        "KKWWWWWWWWWWWK",
        "KWKWWWWWWWWWWK",
        "KWWWWWWWWWWWK ",
        " KWWWWWWWWWWK ",
        "  KWWWWWWWWK  ",
        "   KWWWWWWWK  ",
        "   KKKKKKKKK  ",
    };
    Art(c, ox, 0, art, 14);
}

// Icons are laid out at a 14-pixel pitch on a key-grey background: three icons in the small
// palette and four in the full one.
void Palettes(const std::string& out) {
    Canvas small(42, 14, kKeyGrey);
    SplitIcon(small, 0);
    MagnifierIcon(small, 14);
    HandIcon(small, 28);
    WriteBmp(out + "/palette_small.bmp", small);
    Canvas full(56, 14, kKeyGrey);
    SplitIcon(full, 0);
    DropperIcon(full, 14);
    MagnifierIcon(full, 28);
    HandIcon(full, 42);
    WriteBmp(out + "/palette_full.bmp", full);
}

// Cursor kinds of ids 2000..2004: sign 0 none, 1 plus, 2 minus; outlined
// signs are drawn hollow.
void MagnifierCursor(const std::string& path, int sign, bool outlined) {
    // The handle is drawn first, then the black disc and the smaller white disc, which leave a
    // black lens rim over the handle's inner end. The white canvas has alpha 0, so everything not
    // drawn is transparent.
    Canvas c(32, 32, kWhite);
    Line(c, 10.5, 10.5, 16.5, 16.5, 4.4, Solid(kBlack));
    Disc(c, 6.5, 6.5, 6.6, Solid(kBlack));
    Disc(c, 6.5, 6.5, 5.0, Solid(kWhite));
    if (sign) {
        Paint ink = Solid(kBlack);
        if (outlined) {
            // A one-pixel white sign inside a black outline, on whole pixels.
            Box(c, 2, 5, 11, 8, ink);
            if (sign == 1) Box(c, 5, 2, 8, 11, ink);
            Box(c, 3, 6, 10, 7, Solid(kWhite));
            if (sign == 1) Box(c, 6, 3, 7, 10, Solid(kWhite));
        } else {
            Box(c, 3, 6, 10, 7, ink);
            if (sign == 1) Box(c, 6, 3, 7, 10, ink);
        }
    }
    // The hotspot (6, 6) is the pixel that holds the lens centre at 6.5.
    WriteCursor(path, c, 6, 6);
}

void HandCursor(const std::string& path) {
    // Open hand: an outline in black, filled white.
    static const char* const art[] = {
        "       KK       ",
        "   KK KWWKKK    ",
        "  KWWKKWWKWWK   ",
        "  KWWKKWWKWWK K ",
        "   KWWKKWWKWWKWK",
        "   KWWKKWWKWWKWK",
        " KK KWWWWWWWWKWK",
        "KWWKKWWWWWWWWWWK",
        "KWWWKWWWWWWWWWK ",
        " KWWWWWWWWWWWWK ",
        "  KWWWWWWWWWWWK ",
        "  KWWWWWWWWWWK  ",
        "   KWWWWWWWWWK  ",
        "    KWWWWWWWK   ",
        "     KWWWWWWK   ",
        "     KWWWWWWK   ",
    };
    // Spaces in the art keep alpha 0 and become transparent; the hotspot (8, 8) is the middle of
    // the 16 x 16 art.
    Canvas c(32, 32, kWhite);
    Art(c, 0, 0, art, 16);
    WriteCursor(path, c, 8, 8);
}

void SplitCursor(const std::string& path) {
    // A bar with a double arrow through it, white with a black outline.
    static const char* const art[] = {
        "      KKK      ",
        "      KWK      ",
        "      KWK      ",
        "   K  KWK  K   ",
        "  KK  KWK  KK  ",
        " KWK  KWK  KWK ",
        "KWWKKKKWKKKKWWK",
        "KWWWWWWWWWWWWWK",
        "KWWKKKKWKKKKWWK",
        " KWK  KWK  KWK ",
        "  KK  KWK  KK  ",
        "   K  KWK  K   ",
        "      KWK      ",
        "      KWK      ",
        "      KKK      ",
    };
    Canvas c(32, 32, kWhite);
    // The hotspot (7, 7) is the centre pixel of the 15 x 15 art.
    Art(c, 0, 0, art, 15);
    WriteCursor(path, c, 7, 7);
}

void DropperCursor(const std::string& path) {
    Canvas c(32, 32, kWhite);
    Line(c, 0.5, 15.5, 9, 7, 3.6, Solid(kBlack));
    Line(c, 9.5, 6.5, 13, 3, 5.6, Solid(kBlack));
    Line(c, 7.5, 4.5, 11.5, 8.5, 3.4, Solid(kBlack));
    Line(c, 1.6, 14.4, 8.5, 7.5, 1.2, Solid(kWhite));
    // The hotspot (0, 15) is at the tip, where the first stroke starts at (0.5, 15.5).
    WriteCursor(path, c, 0, 15);
}

void Knob(const std::string& out) {
    const Rgb face = Hex(0xD4D0C8);
    // The dialog face is the starting colour, so partly covered edge pixels blend toward the face
    // rather than toward the key.
    Canvas c(32, 32, face);
    // Shadow, rim and a lit disc; anything the disc does not touch is the key.
    Disc(c, 16.6, 16.8, 15.2, Solid(Hex(0x6A6A6A)));
    // The shading runs along x + y: t = (x + y) / 40 - 0.1, clamped to 0..1, goes from light at
    // the top left to dark at the bottom right. At the centre pixel (16.5, 16.5), t = 0.725.
    Disc(c, 16, 16, 15, [](double x, double y) { return Mix(Hex(0xF4F4F4), Hex(0x5A5A5A), std::min(1.0, std::max(0.0, (x + y) / 40.0 - 0.1))); });
    Disc(c, 16, 16, 12.5, [](double x, double y) { return Mix(Hex(0x8C8C8C), Hex(0x3C3C3C), std::min(1.0, std::max(0.0, (x + y) / 40.0))); });
    Disc(c, 16, 16, 11, Solid(Hex(0x505458)));
    // Only pixels that no disc touched become pure green; this depends on Fill leaving their alpha
    // at exactly 0.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (c.alpha[size_t(y * 32 + x)] == 0) c.at(x, y) = Hex(0x00FF00);
    WriteBmp(out + "/knob.bmp", c);
}

void Warning(const std::string& out) {
    static const char* const art[] = {
        "       KK       ",
        "      KYYK      ",
        "      KYYK      ",
        "     KYYYYK     ",
        "     KYKKYK     ",
        "    KYYKKYYK    ",
        "    KYYKKYYK    ",
        "   KYYYKKYYYK   ",
        "   KYYYKKYYYK   ",
        "  KYYYYYYYYYYK  ",
        "  KYYYYKKYYYYK  ",
        " KYYYYYKKYYYYYK ",
        " KYYYYYYYYYYYYK ",
        "KKKKKKKKKKKKKKKK",
        "                ",
    };
    // Drawn from whole pixels only, so no pixel blends with the key grey around it.
    Canvas c(16, 15, kKeyGrey);
    Art(c, 0, 0, art, 15);
    WriteBmp(out + "/warning.bmp", c);
}

// The maker's emblem: a blue disc with a white trace of a video line.
void Emblem(Canvas& c, double cx, double cy, double r) {
    // The disc shades from kAccent at its top edge to kAccentDark at its bottom edge.
    Disc(c, cx, cy, r, [=](double x, double y) { return Mix(kAccent, kAccentDark, (y - cy + r) / (2 * r)); });
    // Trace points are in units of r / 10, so the trace scales with the disc; r = 18 gives s = 1.8
    // and a stroke 3.06 px wide.
    double s = r / 10;
    std::vector<std::pair<double, double>> trace = {{-7, 3}, {-4, 3}, {-4, -5}, {-1, -5}, {-1, 5}, {2, 5}, {2, -2}, {4, -2}, {4, 3}, {7, 3}};
    for (size_t i = 1; i < trace.size(); ++i)
        Line(c, cx + trace[i - 1].first * s, cy + trace[i - 1].second * s, cx + trace[i].first * s,
             cy + trace[i].second * s, 1.7 * s, Solid(kWhite));
}

// The maker's logo in `art` rows in the middle of the picture (the About
// box's logo control is a few rows lower than the picture and centres it).
void MakerLogo(const std::string& path, int w, int h, int art, Rgb background, bool keyed, bool subline) {
    Canvas c(w, h, background);
    // For the dialog logo, art 24 in a height of 24 puts the top at 0. For the About logo, art 19
    // in a height of 26 puts it at 3.5.
    double top = (h - art) / 2.0;  // the art centred, so a control cut to fewer rows keeps it
    // The emblem's radius is 0.42 of the art height, and the text starts at 2r + 6. For art 24, r
    // = 10.08, the emblem centre is at x = 11.58, and the text starts at x = 26.16.
    double r = art * 0.42;
    Emblem(c, r + 1.5, top + art / 2.0, r);
    // With a subline the cap height is 0.46 * art, which is 11.04 px for art 24, and the stroke is
    // max(1.4, 1.77) = 1.77.
    double cap = subline ? art * 0.46 : art * 0.6;
    double x = 2 * r + 6;
    Text(c, x, top + (subline ? art * 0.06 : art * 0.2), cap, std::max(1.4, cap * 0.16), 0.22, "HALVORN", Solid(kInk));
    if (subline) {
        double small = art * 0.2;
        Text(c, x, top + art * 0.7, small, std::max(0.9, small * 0.16), 0.35, "VIDEO SYSTEMS", Solid(Hex(0x4A5A6A)));
    }
    // Any touched pixel whose final colour still packs to the background colour is changed to
    // 0xC4C4C4. After this, only pixels no shape reached carry the key colour.
    if (keyed) {
        // Keep anti-aliasing away from the key colour: blend edges into the
        // dialog face instead, and leave untouched pixels at the key.
        for (int y = 0; y < h; ++y)
            for (int xx = 0; xx < w; ++xx) {
                double a = c.alpha[size_t(y * w + xx)];
                if (a == 0) continue;
                Rgb& p = c.at(xx, y);
                if (Packed(p) == Packed(background)) p = Hex(0xC4C4C4);
            }
    }
    WriteBmp(path, c);
}

void Banner(const std::string& out) {
    const int w = 430, h = 120;
    // A dark panel over the top 110 rows; the About box writes its heading
    // on white just below.
    const int panel = 110;
    Canvas c(w, h, kWhite);
    // The panel first blends between two colours from left to right, then darkens toward a third
    // colour, up to 60% at its bottom row.
    for (int y = 0; y < panel; ++y)
        for (int x = 0; x < w; ++x)
            c.at(x, y) = Mix(Mix(Hex(0x0B1A2C), Hex(0x123F5E), x / double(w)), Hex(0x06101C), y / double(panel) * 0.6);
    // The accent strip fills rows 110 and 111, directly below the panel.
    Box(c, 0, panel, w, panel + 2, Solid(kAccent));
    // Graticule of a waveform monitor on the right.
    for (int i = 0; i <= 5; ++i) Line(c, 264, 12 + i * 17, 420, 12 + i * 17, 0.8, Solid(Hex(0x5B8FB0)), 0.35);
    for (int i = 0; i <= 5; ++i) Line(c, 264 + i * 31.2, 12, 264 + i * 31.2, 97, 0.8, Solid(Hex(0x5B8FB0)), 0.25);
    // A luma trace across it: a staircase and a burst of detail.
    std::vector<std::pair<double, double>> trace;
    for (int x = 0; x <= 156; ++x) {
        double t = x / 156.0;
        // The first 55% is a staircase: floor(t / 0.55 * 6) / 5 steps through 0, 0.2, ..., 1.0.
        // The rest is a sine around 0.5 whose amplitude shrinks toward t = 1.
        double level = t < 0.55 ? std::floor(t / 0.55 * 6) / 5.0 : 0.5 + 0.35 * std::sin((t - 0.55) * 60) * (1 - t) * 2.2;
        // A level of 1 plots at y = 12 and a level of 0 at y = 97.
        trace.push_back({264.0 + x, 97 - level * 85});
    }
    // A wide, faint pass is drawn first as a glow, then a thin bright line on top.
    for (size_t i = 1; i < trace.size(); ++i)
        Line(c, trace[i - 1].first, trace[i - 1].second, trace[i].first, trace[i].second, 3.2, Solid(Hex(0x3CFF8C)), 0.18);
    for (size_t i = 1; i < trace.size(); ++i)
        Line(c, trace[i - 1].first, trace[i - 1].second, trace[i].first, trace[i].second, 1.1, Solid(Hex(0x9CFFC4)));
    // Colour bars along the bottom.
    const uint32_t bars[] = {0xBFBFBF, 0xBFBF00, 0x00BFBF, 0x00BF00, 0xBF00BF, 0xBF0000, 0x0000BF};
    // Seven bars, each 24 px wide, span x = 20..188 over rows 92..97.
    for (int i = 0; i < 7; ++i) Box(c, 20 + i * 24, 92, 20 + (i + 1) * 24, 98, Solid(Hex(bars[i])));
    Emblem(c, 36, 40, 18);
    Text(c, 64, 26, 26, 3.6, 0.2, "TARVELLA", Solid(kWhite));
    Text(c, 65, 62, 9, 1.3, 0.35, "BROADCAST VIDEO FILTERS", Solid(Hex(0x9FC8E6)));
    Text(c, 20, 78, 7, 1.0, 0.4, "HALVORN VIDEO SYSTEMS", Solid(Hex(0x6F98B8)));
    WriteBmp(out + "/about_banner.bmp", c);
}

}  // namespace

// Writes every picture into OUTDIR, then creates the stamp file last. main returns 1 only when the
// stamp cannot be created.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_resources OUTDIR\n");
        return 2;
    }
    std::string out = argv[1];
    Palettes(out);
    MagnifierCursor(out + "/zoom_in.cur", 1, false);
    MagnifierCursor(out + "/zoom_out.cur", 2, false);
    MagnifierCursor(out + "/zoom_in_1to1.cur", 1, true);
    MagnifierCursor(out + "/zoom_out_1to1.cur", 2, true);
    MagnifierCursor(out + "/zoom_none.cur", 0, false);
    HandCursor(out + "/hand.cur");
    SplitCursor(out + "/split.cur");
    DropperCursor(out + "/dropper.cur");
    Knob(out);
    Warning(out);
    // The dialog logo is keyed on the key grey and has a subline; the About logo is on white, with
    // no key and no subline.
    MakerLogo(out + "/logo_dialog.bmp", 112, 24, 24, kKeyGrey, true, true);
    MakerLogo(out + "/logo_about.bmp", 156, 26, 19, kWhite, false, false);
    Banner(out);
    std::FILE* stamp = std::fopen((out + "/stamp").c_str(), "w");
    if (!stamp) return 1;
    std::fclose(stamp);
    return 0;
}
