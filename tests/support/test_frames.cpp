/*
 * Builds the frames that the tests draw into and compare. Each TestFrame owns a vector of 32-bit
 * pixels that its FrameBuffer points into, and stores the bottom picture row first, so at() flips
 * rows. SeededFrame fills a frame from an xorshift generator. HashFrame folds the stored words
 * into an FNV-1a 64 value printed as hex. LoadFixtureFrame copies a decoded PNG fixture in, top
 * row first, through at().
 */
#include "test_frames.h"

#include <cstdio>

TestFrame::TestFrame(int32_t width, int32_t height, uint32_t fill)
    : pixels(size_t(width) * size_t(height) + 1, fill) {
    frame.right = width;
    frame.bottom = height;
    frame.rowBytes = 4 * width;
    frame.pixels = pixels.data();
}

// The copied FrameBuffer still points at other's vector, so it is re-aimed at this copy's storage.
// master needs no copying: its default initializer already points it at this object's own frame.
TestFrame::TestFrame(const TestFrame& other) : pixels(other.pixels), frame(other.frame) {
    frame.pixels = pixels.data();
}

uint32_t& TestFrame::at(int32_t x, int32_t y) {
    // Row y counts from the picture's top but storage keeps the bottom row first. In a 4-high
    // frame, y = 0 reads stored row 3.
    return pixels[size_t(height() - 1 - y) * size_t(width()) + size_t(x)];
}
uint32_t TestFrame::at(int32_t x, int32_t y) const {
    return pixels[size_t(height() - 1 - y) * size_t(width()) + size_t(x)];
}

TestFrame SeededFrame(int32_t width, int32_t height, uint32_t seed) {
    TestFrame f(width, height);
    // With seed 0 the state starts at 1. An xorshift state of zero would stay zero for ever.
    uint32_t state = seed * 2654435761u + 1;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t n = next();
            uint32_t r, g, b;
            // The picture is cut into 16-pixel squares, and the diagonal bands where (x/16 + y/16)
            // % 3 == 0 take raw noise colour.
            if ((x / 16 + y / 16) % 3 == 0) {  // noise blocks
                r = n & 255; g = (n >> 8) & 255; b = (n >> 16) & 255;
            } else {  // gradients with a little noise
                // The width > 1 guard avoids dividing by zero for one-column frames. The last
                // column, x = width - 1, reaches 255.
                r = uint32_t(x * 255 / (width > 1 ? width - 1 : 1));
                g = uint32_t(y * 255 / (height > 1 ? height - 1 : 1));
                b = uint32_t((x + y) * 7 + (n & 7)) & 255;
            }
            // On odd columns 0xF0 is ORed into the noise byte, so alpha there is at least 240,
            // while even columns keep the full noise range.
            uint32_t a = (n >> 24) | ((x & 1) ? 0xF0u : 0u);
            f.at(x, y) = Pixel(a & 255, r, g, b);
        }
    }
    return f;
}

std::string HashFrame(const TestFrame& f) {
    // The hash runs in storage order, bottom row first, and takes each word's bytes lowest first.
    // Hashes therefore follow the stored layout.
    uint64_t h = 1469598103934665603ull;
    for (int32_t y = 0; y < f.height(); ++y)
        for (int32_t x = 0; x < f.width(); ++x) {
            uint32_t p = f.pixels[size_t(y) * size_t(f.width()) + size_t(x)];
            for (int i = 0; i < 4; ++i) {
                h ^= (p >> (8 * i)) & 255;
                h *= 1099511628211ull;
            }
        }
    char text[17];
    // Sixteen hex digits plus the terminator fill the 17-character buffer exactly.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

#include "devhost/image_io.h"

#ifndef TARVELLA_FIXTURES_DIR
// The fallback fixtures directory, relative to the working directory, used when the build defines
// none.
#define TARVELLA_FIXTURES_DIR "../shared/fixtures"
#endif

// On success *frame gets a new heap TestFrame that the caller must delete. On failure *frame is
// not written.
bool LoadFixtureFrame(const std::string& name, TestFrame** frame) {
    Picture picture;
    std::string error;
    std::string path = std::string(TARVELLA_FIXTURES_DIR) + "/" + name + ".png";
    if (!LoadPicture(path, &picture, &error)) return false;
    *frame = new TestFrame(picture.width, picture.height);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            (*frame)->at(x, y) = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
    return true;
}
