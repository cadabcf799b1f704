// Draws the background pictures of the vectorscope (160 x 120) and of the
// curve display (160 x 136) as antialiased amber coverage, and writes them
// as run-length coded data in a C++ source:
//   make_graticules OUT.cpp
// The output is committed as framework/monitors/graticule_pictures.cpp; the
// native build regenerates it into the build tree and a test compares.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kSuper = 4;  // samples per pixel and axis

struct Canvas {
    int width, height;
    std::vector<float> cover;  // 0..1 per pixel, top row first
    Canvas(int w, int h) : width(w), height(h), cover(size_t(w) * size_t(h), 0.0f) {}

    // Adds a shape given as an inside test at sub-sample points, with an
    // opacity; coverage is the share of inside samples.
    template <class Inside>
    void Fill(float x0, float y0, float x1, float y1, float opacity, Inside inside) {
        int px0 = std::max(0, int(std::floor(x0)) - 1), px1 = std::min(width - 1, int(std::ceil(x1)) + 1);
        int py0 = std::max(0, int(std::floor(y0)) - 1), py1 = std::min(height - 1, int(std::ceil(y1)) + 1);
        for (int y = py0; y <= py1; ++y)
            for (int x = px0; x <= px1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSuper; ++sy)
                    for (int sx = 0; sx < kSuper; ++sx)
                        if (inside(x + (sx + 0.5f) / kSuper, y + (sy + 0.5f) / kSuper)) ++hits;
                float c = opacity * float(hits) / float(kSuper * kSuper);
                float& d = cover[size_t(y) * size_t(width) + size_t(x)];
                d = d + c - d * c;  // "over" of two coverages
            }
    }

    void Line(float ax, float ay, float bx, float by, float thickness, float opacity) {
        float half = thickness / 2;
        float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        Fill(std::min(ax, bx) - half, std::min(ay, by) - half, std::max(ax, bx) + half,
             std::max(ay, by) + half, opacity, [&](float x, float y) {
                 float t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
                 t = std::max(0.0f, std::min(1.0f, t));
                 float ex = ax + t * dx - x, ey = ay + t * dy - y;
                 return ex * ex + ey * ey <= half * half;
             });
    }

    void Ring(float cx, float cy, float radius, float thickness, float opacity) {
        float outer = radius + thickness / 2, inner = radius - thickness / 2;
        Fill(cx - outer, cy - outer, cx + outer, cy + outer, opacity, [&](float x, float y) {
            float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            return d <= outer && d >= inner;
        });
    }

    void Disc(float cx, float cy, float radius, float opacity) { Ring(cx, cy, radius / 2, radius, opacity); }

    // Outline of the pixel rectangle x0..x1, y0..y1 (inclusive pixels).
    void Box(int x0, int y0, int x1, int y1, float opacity) {
        Line(x0 + 0.5f, y0 + 0.5f, x1 + 0.5f, y0 + 0.5f, 1, opacity);
        Line(x0 + 0.5f, y1 + 0.5f, x1 + 0.5f, y1 + 0.5f, 1, opacity);
        Line(x0 + 0.5f, y0 + 0.5f, x0 + 0.5f, y1 + 0.5f, 1, opacity);
        Line(x1 + 0.5f, y0 + 0.5f, x1 + 0.5f, y1 + 0.5f, 1, opacity);
    }
};

// A small bitmap font: 7 rows, each a string of '#' and '.'.
struct Glyph {
    char c;
    const char* rows[7];
};
const Glyph kGlyphs[] = {
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'g', {".....", ".....", ".####", "#...#", ".####", "....#", ".###."}},
    {'y', {".....", ".....", "#...#", "#...#", ".####", "....#", ".###."}},
    {'l', {"##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'-', {"....", "....", "....", "####", "....", "....", "...."}},
    {'0', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'1', {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"}},
    {'2', {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}},
    {'4', {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."}},
    {'6', {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."}},
    {'8', {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}},
};

const Glyph& GlyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g;
    std::fprintf(stderr, "no glyph for '%c'\n", c);
    std::exit(1);
}

int TextWidth(const std::string& text) {
    int w = 0;
    for (char c : text) w += int(std::strlen(GlyphOf(c).rows[0])) + 1;
    return w - 1;
}

// Text with its top-left pixel at (x, y), one font dot per pixel.
void Text(Canvas& canvas, const std::string& text, int x, int y, float opacity) {
    for (char c : text) {
        const Glyph& g = GlyphOf(c);
        int w = int(std::strlen(g.rows[0]));
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < w; ++k)
                if (g.rows[r][k] == '#' && x + k >= 0 && x + k < canvas.width && y + r >= 0 && y + r < canvas.height) {
                    float& d = canvas.cover[size_t(y + r) * size_t(canvas.width) + size_t(x + k)];
                    d = std::max(d, opacity);
                }
        x += w + 1;
    }
}

// Text centred on a point.
void TextAt(Canvas& canvas, const std::string& text, float cx, float cy, float opacity) {
    Text(canvas, text, int(std::lround(cx - TextWidth(text) / 2.0f)), int(std::lround(cy - 3.5f)), opacity);
}

constexpr float kPi = 3.14159265358979f;

// Vectorscope: the scope's point (dx, dy) (y upwards) is plotted at column
// 80 + dx of memory row 60 + dy, which is top-down row 59 - dy.
Canvas Vectorscope() {
    Canvas c(160, 120);
    const float cx = 80.5f, cy = 59.5f, radius = 53.0f;
    auto px = [&](float dx) { return cx + dx; };
    auto py = [&](float dy) { return cy - dy; };
    c.Line(px(-radius), py(0), px(radius), py(0), 1, 0.55f);
    c.Line(px(0), py(-radius), px(0), py(radius), 1, 0.55f);
    c.Ring(cx, cy, radius, 1.3f, 1.0f);
    for (int deg = 0; deg < 360; deg += 10) {
        float a = deg * kPi / 180, len = deg % 30 == 0 ? 3.0f : 1.8f;
        c.Line(px((radius - len) * std::cos(a)), py((radius - len) * std::sin(a)), px(radius * std::cos(a)),
               py(radius * std::sin(a)), 1, 0.9f);
    }
    // I and Q axes, counter-clockwise from B-Y.
    const struct { const char* label; float deg; } axes[] = {{"I", 123}, {"Q", 33}};
    for (const auto& axis : axes) {
        float a = axis.deg * kPi / 180;
        c.Line(px(6 * std::cos(a)), py(6 * std::sin(a)), px(radius * std::cos(a)), py(radius * std::sin(a)), 1,
               0.8f);
        TextAt(c, axis.label, px((radius + 5) * std::cos(a)), py((radius + 5) * std::sin(a)), 1.0f);
    }
    Text(c, "B-Y", 160 - TextWidth("B-Y") - 2, int(cy) - 9, 1.0f);
    Text(c, "R-Y", int(cx) + 9, 0, 1.0f);  // clear of the circle
    c.Disc(cx, cy, 1.2f, 1.0f);
    const struct { const char* label; int dx, dy; } targets[] = {
        {"R", -11, 46}, {"Mg", 22, 39}, {"B", 33, -7}, {"Cy", 11, -46}, {"G", -22, -39}, {"Yl", -33, 7}};
    for (const auto& t : targets) {
        int x = 80 + t.dx, y = 59 - t.dy;
        c.Box(x - 3, y - 3, x + 3, y + 3, 1.0f);
        float len = std::sqrt(float(t.dx * t.dx + t.dy * t.dy));
        // Labels inside the circle, on the centre side of their boxes.
        float lx = x + 0.5f - t.dx / len * 10.0f, ly = y + 0.5f + t.dy / len * 10.0f;
        TextAt(c, t.label, lx, ly, 1.0f);
    }
    return c;
}

// Curve display: the 128 x 128 box with its left edge at x = 16 and its
// bottom edge at y = 132, lines at every tenth, labels at every fifth.
Canvas CurveBackground() {
    Canvas c(160, 136);
    for (int k = 1; k < 10; ++k) {
        int y = 132 - int(std::lround(k * 12.7f));
        c.Line(16.5f, y + 0.5f, 143.5f, y + 0.5f, 1, 0.45f);
    }
    c.Box(16, 5, 143, 132, 1.0f);
    for (int k = 0; k <= 10; k += 2) {
        int y = 132 - int(std::lround(k * 12.7f));
        std::string label = std::to_string(k * 10);
        Text(c, label, 14 - TextWidth(label), std::min(136 - 7, std::max(0, y - 3)), 1.0f);
    }
    return c;
}

void Emit(FILE* out, const char* name, const Canvas& c) {
    std::vector<uint8_t> runs;
    size_t n = c.cover.size();
    for (size_t i = 0; i < n;) {
        uint8_t v = uint8_t(std::lround(std::min(1.0f, c.cover[i]) * 255));
        size_t k = 1;
        while (i + k < n && k < 256 && uint8_t(std::lround(std::min(1.0f, c.cover[i + k]) * 255)) == v) ++k;
        runs.push_back(uint8_t(k - 1));
        runs.push_back(v);
        i += k;
    }
    std::fprintf(out, "namespace {\nconst uint8_t k%sRuns[%zu] = {", name, runs.size());
    for (size_t i = 0; i < runs.size(); ++i) std::fprintf(out, "%s%u,", i % 24 ? "" : "\n    ", runs[i]);
    std::fprintf(out, "\n};\n}  // namespace\nconst CoveragePicture k%sPicture = {%d, %d, k%sRuns, %zu};\n\n", name,
                 c.width, c.height, name, runs.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_graticules OUT.cpp\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 2;
    }
    std::fprintf(out,
                 "// Generated by tools/monitors/make_graticules.cpp: do not edit.\n"
                 "#include \"framework/monitors/graticules.h\"\n\n");
    Emit(out, "VectorscopeGraticule", Vectorscope());
    Emit(out, "CurveBackground", CurveBackground());
    return std::fclose(out) == 0 ? 0 : 2;
}
