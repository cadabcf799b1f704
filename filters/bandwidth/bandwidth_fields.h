// Every field of the bandwidth settings record, once: the keyframe spans,
// the frei0r parameters and the dialog's slider trios are read from this
// table.
#pragma once

#include "bandwidth_settings.h"
#include "framework/host/settings_fields.h"

// The sample rates of the SMPR table by name.
inline constexpr Frei0rChoice kSampleRateChoices[] = {
    {"12.27 MHz", 12272700}, {"13.5 MHz", 13500000}, {"14.75 MHz", 14750000}, {"18 MHz", 18000000}};

// Bandwidths are kept in kHz and shown as MHz; typed luma reaches below the
// slider.
inline constexpr SettingsField kBandwidthFields[] = {
    TV_FIELD(BandwidthSettings, version),
    TV_FIELD(BandwidthSettings, reserved4),
    TV_FIELD(BandwidthSettings, lumaBandwidth)
        .Animated("Luma BW")
        .Frei0rRange(0, "luma bandwidth", "Luma bandwidth: 0..1 maps to 0..6000 kHz", 0, 6000, 1000, "MHz")
        .Slider(2000, 5750, 3, 500, 5750, 3),
    TV_FIELD(BandwidthSettings, reserved12),
    TV_FIELD(BandwidthSettings, chromaBandwidth)
        .Animated("Chroma BW")
        .Frei0rRange(1, "chroma bandwidth", "Chroma bandwidth: 0..1 maps to 0..3000 kHz", 0, 3000, 1000,
                     "MHz")
        .Slider(300, 3000, 3, 300, 3000, 3),
    TV_FIELD(BandwidthSettings, reserved20),
    TV_FIELD(BandwidthSettings, sampleRate)
        .Frei0rChoices(2, "sample rate", "Sample rate: 12.27 MHz, 13.5 MHz, 14.75 MHz or 18 MHz",
                       kSampleRateChoices),
    TV_FIELD(BandwidthSettings, preset),
    TV_FIELD(BandwidthSettings, lumaKernel),
    TV_FIELD(BandwidthSettings, chromaKernel),
    TV_FIELD(BandwidthSettings, splitPosition),
    TV_FIELD(BandwidthSettings, lumaEnabled).Frei0rToggle(3, "filter luma", "Filter luma"),
    TV_FIELD(BandwidthSettings, chromaEnabled)
        .Frei0rToggle(4, "filter chroma", "Filter both colour-difference signals"),
};
static_assert(FieldTableFits(kBandwidthFields, sizeof(BandwidthSettings)),
              "the fields must describe the record");
