// Equiripple (Parks-McClellan) design of the filter's two low-pass kernels
// from a sample rate and the luma and chroma bandwidths.
#pragma once
#include <cstdint>

#include "bandwidth_settings.h"

// Receives the text shown in the dialog's status line when an exchange gives
// up. The dialog passes its own; the render path passes none.
typedef void (*DesignMessageHook)(const char* message);

// Designs an odd-length symmetric multiband FIR of n taps. True when the
// exchange converged and taps were written; false leaves taps untouched.
// Only bandCount 2 and kind 1 (symmetric, odd n) are supported.
bool DesignEquiripple(double* taps, int n, int bandCount, const double* bandEdges,
                      const double* desired, const double* weights, int kind,
                      DesignMessageHook report = nullptr);

// Designs both kernels in place, luma first. A kernel for which no length
// from its starting length to 49 converges keeps its previous contents.
void DesignBandwidthKernels(int32_t lumaKHz, int32_t chromaKHz, int32_t sampleRateHz,
                            LowpassKernel* luma, LowpassKernel* chroma,
                            DesignMessageHook report = nullptr);

// The tap counts both designs start from; they follow the chroma bandwidth.
void StartingTapCounts(int32_t chromaKHz, int* lumaTaps, int* chromaTaps);

// The normalised pass and stop edges for a bandwidth at a sample rate. False
// when the bandwidths cannot make a low-pass (edges outside 0..0.5, not finite).
bool LowpassBandEdges(int32_t bandwidthKHz, int32_t sampleRateHz, double* passEdge,
                      double* stopEdge);

// Whether a stored kernel may be used for filtering: odd tap count 1..49, a
// positive divisor equal to the sum of its stored taps.
bool IsUsableKernel(const LowpassKernel& k);

// cos(2 pi turns), from +, -, *, / only, so that the kernels come out bit for
// bit the same on every platform (libm cosines differ in the last bit).
double CosTurns(double turns);

extern const char kIterationLimitMessage[];
