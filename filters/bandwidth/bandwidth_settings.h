// The bandwidth limit filter's settings block: the two bandwidths and the
// sample rate the user chose, the two designed kernels, and the dialog's view
// options. The host stores the block in its projects, so the layout is a
// stored format (little-endian, byte-packed).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kBandwidthSettingsSize = 254;
constexpr int32_t kBandwidthVersion = 256;
constexpr int kMaxKernelTaps = 49;

#pragma pack(push, 1)
// An odd, symmetric low-pass kernel in 16-bit taps; coefficientSum divides.
struct LowpassKernel {
    int32_t tapCount;
    int32_t coefficientSum;
    int16_t coefficients[50];
};

struct BandwidthSettings {
    int32_t version;
    int32_t reserved4;
    int32_t lumaBandwidth;  // kHz
    int32_t reserved12;
    int32_t chromaBandwidth;  // kHz
    int32_t reserved20;
    int32_t sampleRate;  // Hz
    int32_t preset;      // 1..11, position in the preset list
    LowpassKernel lumaKernel;
    LowpassKernel chromaKernel;
    int32_t splitPosition;  // picture monitor split, 0..65536
    uint8_t lumaEnabled;
    uint8_t chromaEnabled;
};
#pragma pack(pop)

static_assert(offsetof(LowpassKernel, tapCount) == 0, "LowpassKernel layout");
static_assert(offsetof(LowpassKernel, coefficientSum) == 4, "LowpassKernel layout");
static_assert(offsetof(LowpassKernel, coefficients) == 8, "LowpassKernel layout");
static_assert(sizeof(LowpassKernel) == 108, "LowpassKernel layout");
static_assert(offsetof(BandwidthSettings, version) == 0, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, reserved4) == 4, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, lumaBandwidth) == 8, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, reserved12) == 12, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, chromaBandwidth) == 16, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, reserved20) == 20, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, sampleRate) == 24, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, preset) == 28, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, lumaKernel) == 32, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, chromaKernel) == 140, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, splitPosition) == 248, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, lumaEnabled) == 252, "BandwidthSettings layout");
static_assert(offsetof(BandwidthSettings, chromaEnabled) == 253, "BandwidthSettings layout");
static_assert(sizeof(BandwidthSettings) == kBandwidthSettingsSize, "BandwidthSettings layout");

// The block as the record (the block is plain bytes of at least 254).
inline BandwidthSettings& AsBandwidthSettings(uint8_t* block) {
    return *reinterpret_cast<BandwidthSettings*>(block);
}

// Four-character codes, first character in the most significant byte.
constexpr int32_t FourCharCode(char a, char b, char c, char d) {
    return int32_t(uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 |
                   uint32_t(uint8_t(c)) << 8 | uint32_t(uint8_t(d)));
}
constexpr int32_t kSampleRateTable = FourCharCode('S', 'M', 'P', 'R');  // id 128
constexpr int32_t kTapeBandwidthTable = FourCharCode('V', 'T', 'B', 'W');  // 128 luma, 129 chroma
constexpr int kPresetCount = 11;

// Entry `index` of the built-in table (code, id). False, out untouched, for an
// unknown table or an index outside it.
bool LookupTableValue(int32_t code, int id, int index, int32_t* out);
// Index of the first entry equal to key. False, out untouched, when none.
bool FindTableIndex(int32_t code, int id, int32_t* out, int32_t key);

// Defaults (BetaSP (UVW) at 13.5 MHz, both signals filtered). Writes every
// field but the two kernels, which only a design fills.
void SetBandwidthDefaults(uint8_t* settings);
