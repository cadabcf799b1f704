// Dialog-start and OK rules of the settings block, on blocks of the real
// PREMINFO.dll stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/host/preminfo_api.h"
#include "filters/adjust/adjust_definition.h"
#include "filters/gamut/gamut_definition.h"
#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "framework/host/numeric.h"
#include "framework/host/settings_block.h"

// Returns the host services table that SetUp installs before every test in this fixture.
const HostServices& ImportedHostServices();

namespace {

class SettingsRules : public ::testing::Test {
protected:
    // Installs the imported services before each test, so every test below starts with the same
    // host in place.
    void SetUp() override { SetHostServices(&ImportedHostServices()); }
    // Allocates a block of size bytes and fills every byte with fill. It then overwrites the first
    // four bytes with version through WriteInt32, so size must be at least 4. For example,
    // Block(73, 257, 0) gives 73 bytes that are all zero except the version field.
    static Handle Block(int32_t size, int32_t version, uint8_t fill) {
        Handle h = PI_NewBlock(size);
        std::memset(*h, fill, size_t(size));
        WriteInt32(reinterpret_cast<uint8_t*>(*h), version);
        return h;
    }
    // Copies the whole block, PI_GetBlockSize(h) bytes, so a comparison catches a change in size
    // as well as a change in content.
    static std::vector<uint8_t> Bytes(Handle h) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(*h);
        return std::vector<uint8_t>(p, p + PI_GetBlockSize(h));
    }
};

// For each of the three filters, a block at the filter's own version is loaded into a working copy
// that must match it byte for byte. The working copy is then thrown away without a commit, and the
// host block must be unchanged.
TEST_F(SettingsRules, CancelLeavesACurrentBlockByteForByte) {
    const FilterDefinition* filters[] = {&kAdjustFilter, &kGamutFilter, &kSharpenFilter};
    for (const FilterDefinition* f : filters) {
        SCOPED_TRACE(f->name);
        Handle h = Block(f->settingsSize, f->version, 0x3C);
        std::vector<uint8_t> before = Bytes(h);
        HostFilterRecord record{};
        record.settingsHandle = h;
        Handle work = LoadWorkingSettings(*f, record);
        ASSERT_NE(work, nullptr);
        EXPECT_EQ(std::memcmp(*work, before.data(), before.size()), 0);
        PI_DisposeBlock(work);  // Cancel: nothing written back
        EXPECT_EQ(Bytes(h), before);
        PI_DisposeBlock(h);
    }
}

// A 73-byte gamut block at version 257 is loaded. The host block itself must come back as 85 bytes
// at version 258, with 255 in the int32 at offset 73, the first bytes past the old size.
TEST_F(SettingsRules, DialogStartUpgradesOlderBlocksInPlace) {
    Handle h = Block(73, 257, 0);
    HostFilterRecord record{};
    record.settingsHandle = h;
    Handle work = LoadWorkingSettings(kGamutFilter, record);
    ASSERT_NE(work, nullptr);
    std::vector<uint8_t> after = Bytes(h);
    ASSERT_EQ(after.size(), 85u);
    EXPECT_EQ(ReadInt32(after.data()), 258);
    EXPECT_EQ(ReadInt32(after.data() + 73), 255);
    PI_DisposeBlock(work);
    PI_DisposeBlock(h);
}

// With no settingsHandle, a commit creates one that holds only the first 28 bytes of the sharpen
// working block. An existing 4556-byte adjust block at version 260 is resized to 4568 bytes and
// overwritten with the start of the working block.
TEST_F(SettingsRules, OkCreatesOrResizesTheHostBlock) {
    std::vector<uint8_t> working(size_t(kSharpenFilter.workBlockSize), 0x21);
    WriteInt32(working.data(), 257);
    HostFilterRecord record{};
    ASSERT_TRUE(CommitWorkingSettings(kSharpenFilter, record, working.data()));
    ASSERT_NE(record.settingsHandle, nullptr);
    EXPECT_EQ(Bytes(record.settingsHandle), std::vector<uint8_t>(working.begin(), working.begin() + 28));
    PI_DisposeBlock(record.settingsHandle);

    HostFilterRecord older{};
    older.settingsHandle = Block(4556, 260, 0);
    std::vector<uint8_t> adjustWork(size_t(kAdjustFilter.workBlockSize), 0x44);
    ASSERT_TRUE(CommitWorkingSettings(kAdjustFilter, older, adjustWork.data()));
    EXPECT_EQ(PI_GetBlockSize(older.settingsHandle), 4568);
    EXPECT_EQ(Bytes(older.settingsHandle), std::vector<uint8_t>(adjustWork.begin(), adjustWork.begin() + 4568));
    PI_DisposeBlock(older.settingsHandle);
}

}  // namespace
