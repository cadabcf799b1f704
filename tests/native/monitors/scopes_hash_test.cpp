// Whole scope pictures of a seeded preview and of the astronaut photograph,
// hashed. The Win32 test binary checks the same constants, so both builds
// draw identical bytes.
#include <gtest/gtest.h>

#include "tests/native/monitors/scope_pictures.h"

namespace {

TEST(ScopeHashTest, SeededPreview) { ExpectSeededScopeHashes(); }

TEST(ScopeHashTest, AstronautAtFullSize) {
    if (!ExpectAstronautScopeHashes()) GTEST_SKIP() << "fixtures absent";
}

}  // namespace
