// Studio levels: IRE to code values and back, and the composite gamut test.
#pragma once
#include <cstdint>

// The three levels numbers: white and black code values and black's IRE
// (an IRE value, or 200 meaning 7.5 IRE).
struct Levels {
    int32_t white, black, blackIre;
};

// Marker value of blackIre for 7.5 IRE setup.
constexpr int32_t kSetupMarker = 200;

// Levels the arithmetic can use: white above black and a setup below 100 IRE.
// Anything else is replaced by 255/0/0 so nothing divides by zero.
Levels UsableLevels(const Levels& levels);

int32_t SetupTenths(const Levels& levels);  // s10
double SetupIre(const Levels& levels);      // s

int32_t IreSpanToCode(int32_t ire, const Levels& levels);
int32_t CodeToIre(int32_t code, const Levels& levels);
int32_t IreTenthsToCode(int32_t tenths, const Levels& levels);
// Gamut limits in code values for an IRE level (hi or lo of the gamut test).
int32_t GamutLimitCode(int32_t ire, const Levels& levels);
bool IsOutOfGamut(int32_t r, int32_t g, int32_t b, int32_t highIre, int32_t lowIre,
                  const Levels& levels);
