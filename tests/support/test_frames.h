// Frames for tests: owned pixel storage behind a FrameBuffer and its handle,
// seeded synthetic pictures, PNG-free picture hashing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/host/host_records.h"

struct TestFrame {
    std::vector<uint32_t> pixels;
    FrameBuffer frame{};
    FrameBuffer* master = &frame;

    TestFrame(int32_t width, int32_t height, uint32_t fill = 0);
    TestFrame(const TestFrame& other);
    TestFrame& operator=(const TestFrame&) = delete;

    FrameHandle handle() { return &master; }
    int32_t width() const { return FrameWidth(frame); }
    int32_t height() const { return FrameHeight(frame); }
    // Pixel at column x of picture row y (row 0 at the top).
    uint32_t& at(int32_t x, int32_t y);
    uint32_t at(int32_t x, int32_t y) const;
};

// Reproducible pseudo-random picture: smooth gradients, noise, colour patches
// and varied alpha, from a seed.
TestFrame SeededFrame(int32_t width, int32_t height, uint32_t seed);

// FNV-1a 64 over the pixel words in memory order, as hex text.
std::string HashFrame(const TestFrame& f);

inline uint32_t Pixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The public test photograph NAME.png of the shared fixtures, as a frame;
// false when the fixtures are not beside the checkout (tests then skip).
bool LoadFixtureFrame(const std::string& name, TestFrame** frame);
