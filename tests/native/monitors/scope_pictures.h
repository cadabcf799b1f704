// Scope pictures for hash tests shared by the native and Win32 test
// binaries (header-only, portable).
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "framework/monitors/vectorscope.h"
#include "framework/monitors/waveform.h"
#include "tests/support/test_frames.h"

// Recorded from the native build.
constexpr const char* kSeededWaveformHash = "b21fb7a753ded099";
constexpr const char* kSeededVectorscope75Hash = "4c45daf226f8b5b1";
constexpr const char* kSeededVectorscope100Hash = "a2ed91838762f82c";
constexpr const char* kAstronautWaveformHash = "6d57dd01d43a9bb2";
constexpr const char* kAstronautVectorscopeHash = "5ce2be0f7d41494c";

// A marked sample of the given processed colour at preview column x.
inline const SampleStats* MarkedSample(uint8_t r, uint8_t g, uint8_t b, int32_t x) {
    static SampleStats stats;
    stats = SampleStats{};
    stats.sampleR = r;
    stats.sampleG = g;
    stats.sampleB = b;
    stats.sampleX = x;
    stats.sampleY = 20;
    return &stats;
}

// The waveform with the portable graticule lines, every line, with chroma
// and a marked sample, reduced to 160 x 120.
inline TestFrame PortableWaveformPicture(TestFrame& source, bool chroma) {
    WaveformOptions o;
    o.lineCount = 0;
    o.chroma = chroma;
    o.stats = MarkedSample(200, 30, 90, 77);
    o.markSample = true;
    o.levels = Levels{235, 16, 200};
    WaveformScale s = ComputeWaveformScale(source.width(), o.levels);
    TestFrame work(kWaveformWorkWidth, kWaveformWorkHeight);
    PaintWaveformGraticuleLines(work.frame, s);
    DrawWaveformTrace(source.frame, work.frame, s, o);
    TestFrame out(160, 120);
    ReduceWaveform(work.frame, out.frame);
    return out;
}

inline TestFrame VectorscopePicture(TestFrame& source, int32_t calibration) {
    VectorscopeOptions o;
    o.lineCount = 0;
    o.stats = MarkedSample(20, 200, 90, 5);
    o.markSample = true;
    o.intensity = 32768;
    TestFrame work(kVectorscopeWidth, kVectorscopeHeight);
    DrawVectorscopeImage(source.frame, work.handle(), ComputeVectorscopeGain(calibration, {255, 0, 0}, 160, 120), o);
    return work;
}

// The checks both test binaries run.
inline void ExpectSeededScopeHashes() {
    TestFrame source = SeededFrame(160, 120, 42);
    EXPECT_EQ(HashFrame(PortableWaveformPicture(source, true)), kSeededWaveformHash);
    EXPECT_EQ(HashFrame(VectorscopePicture(source, 1)), kSeededVectorscope75Hash);
    EXPECT_EQ(HashFrame(VectorscopePicture(source, 0)), kSeededVectorscope100Hash);
}

// False when the fixtures are absent (the caller skips).
inline bool ExpectAstronautScopeHashes() {
    TestFrame* loaded = nullptr;
    if (!LoadFixtureFrame("astronaut", &loaded)) return false;
    std::unique_ptr<TestFrame> photo(loaded);
    EXPECT_EQ(HashFrame(PortableWaveformPicture(*photo, true)), kAstronautWaveformHash);
    EXPECT_EQ(HashFrame(VectorscopePicture(*photo, 1)), kAstronautVectorscopeHash);
    return true;
}
