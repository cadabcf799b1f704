// Whole scope pictures of a seeded preview and of the astronaut photograph,
// hashed. The Win32 test binary checks the same constants, so both builds
// draw identical bytes.
#include <gtest/gtest.h>

#include "tests/native/monitors/scope_pictures.h"

namespace {

TEST(ScopeHashTest, SeededPreview) {
    TestFrame source = SeededFrame(160, 120, 42);
    EXPECT_EQ(HashFrame(PortableWaveformPicture(source, true)), kSeededWaveformHash);
    EXPECT_EQ(HashFrame(VectorscopePicture(source, 1)), kSeededVectorscope75Hash);
    EXPECT_EQ(HashFrame(VectorscopePicture(source, 0)), kSeededVectorscope100Hash);
}

TEST(ScopeHashTest, AstronautAtFullSize) {
    TestFrame* photo = nullptr;
    if (!LoadFixtureFrame("astronaut", &photo)) GTEST_SKIP() << "fixtures absent";
    EXPECT_EQ(HashFrame(PortableWaveformPicture(*photo, true)), kAstronautWaveformHash);
    EXPECT_EQ(HashFrame(VectorscopePicture(*photo, 1)), kAstronautVectorscopeHash);
    delete photo;
}

}  // namespace
