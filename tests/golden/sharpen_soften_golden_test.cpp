// Sharpen and Soften output hashes through the execute path, recorded from the
// native build; the Windows build must reproduce them byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "filters/sharpen_soften/sharpen_soften_presets.h"
#include "tests/support/execute_helpers.h"

namespace {

// Uses EXPECT rather than ASSERT, so a maker that fails still runs and hashes, and the mismatch
// shows under the preset's message.
std::string ExecuteHash(const FilterDefinition& filter,
                        bool (*make)(int, std::vector<uint8_t>*, std::string*), int preset,
                        TestFrame& src) {
    std::vector<uint8_t> block;
    std::string label;
    EXPECT_TRUE(make(preset, &block, &label));
    TestFrame dst(src.width(), src.height());
    EXPECT_EQ(ExecuteWithBlock(filter, &block, src, dst), 0);
    return HashFrame(dst);
}

// Array position is the preset index: Sharpen has two presets and Soften three.
void ExpectHashes(TestFrame& src, const char* const sharpen[2], const char* const soften[3]) {
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ExecuteHash(kSharpenFilter, MakeSharpenDemoSettings, i, src), sharpen[i])
            << "sharpen preset " << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ExecuteHash(kSoftenFilter, MakeSoftenDemoSettings, i, src), soften[i])
            << "soften preset " << i;
}

// These hashes are also rows of the shared execute table. Re-record them in both places together.
TEST(SharpenSoftenGolden, SeededFrame) {
    TestFrame src = SeededFrame(173, 97, 31);
    const char* const sharpen[2] = {"68ffc0c7aa987cf4", "a385f2df35d333ec"};
    const char* const soften[3] = {"6796f265bf29136c", "5e1850e330a0f18c", "d3384eb1040aabe4"};
    ExpectHashes(src, sharpen, soften);
}

// The fixture is loaded once and shared by all five runs. It is only read, because each run writes
// into its own destination.
TEST(SharpenSoftenGolden, Astronaut) {
    TestFrame* loaded = nullptr;
    if (!LoadFixtureFrame("astronaut", &loaded)) GTEST_SKIP() << "fixtures not present";
    std::unique_ptr<TestFrame> src(loaded);
    const char* const sharpen[2] = {"378a577fb6508c03", "811a6c85ed7cc0ed"};
    const char* const soften[3] = {"0082c13e08069c5c", "c397ca1171e1d1f4", "451b1ed065cfc4e3"};
    ExpectHashes(*src, sharpen, soften);
}

}  // namespace
