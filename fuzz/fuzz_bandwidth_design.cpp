// The bandwidth filter's kernel design over arbitrary bandwidths and sample
// rates, the values that never converge included: every kernel that comes
// out is usable (odd tap count 1..49, symmetric, positive sum equal to its
// divisor) or is the kernel that went in, byte for byte; every work array is
// given back.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "filters/bandwidth/bandwidth_design.h"
#include "devhost/memory_host.h"

namespace {

int32_t Int(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void CheckKernel(const LowpassKernel& out, const LowpassKernel& in) {
    if (std::memcmp(&out, &in, sizeof out) == 0) return;  // kept: no design converged
    if (!IsUsableKernel(out)) std::abort();
    for (int i = 0; i < out.tapCount / 2; ++i)
        if (out.coefficients[i] != out.coefficients[out.tapCount - 1 - i]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) return 0;
    memory_host::Install();
    int32_t luma = Int(data), chroma = Int(data + 4), rate = Int(data + 8);
    // Most inputs near the real ranges, so the exchange itself is exercised.
    if (size > 12 && (data[12] & 1)) {
        luma = int32_t(uint32_t(luma) % 9000u);
        chroma = int32_t(uint32_t(chroma) % 6000u);
        rate = 10000000 + int32_t(uint32_t(rate) % 12000000u);
    }
    LowpassKernel lumaKernel, chromaKernel;
    std::memset(&lumaKernel, 0x5C, sizeof lumaKernel);
    std::memset(&chromaKernel, 0x3A, sizeof chromaKernel);
    if (size >= 13 + sizeof lumaKernel) std::memcpy(&lumaKernel, data + 13, sizeof lumaKernel);
    LowpassKernel lumaBefore = lumaKernel, chromaBefore = chromaKernel;
    DesignBandwidthKernels(luma, chroma, rate, &lumaKernel, &chromaKernel);
    CheckKernel(lumaKernel, lumaBefore);
    CheckKernel(chromaKernel, chromaBefore);
    if (memory_host::LivePointerBlocks() != 0) std::abort();
    return 0;
}
