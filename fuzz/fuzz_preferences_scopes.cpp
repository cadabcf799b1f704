// Preferences read back from arbitrary registry values (each value present
// or missing, any bytes), made safe for drawing, then both scopes drawn from
// a preview with them: no division by zero, no loop without end, no write
// outside an image.
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/monitors/drawing.h"
#include "framework/monitors/vectorscope.h"
#include "framework/monitors/waveform.h"
#include "framework/prefs/preferences.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    memory_host::Install();
    Preferences stored;
    SetPreferencesDefaults(&stored);
    size_t at = 0;
    // Per value: a presence byte, then the value's bytes when present.
    for (int i = 0; i < kPreferenceValueCount && at < size; ++i) {
        bool present = data[at++] & 1;
        size_t n = size_t(PreferenceValue(i).size);
        if (!present || size - at < n) continue;
        DecodePreferenceValue(&stored, i, data + at);
        at += n;
    }
    Preferences p = UsablePreferences(stored);
    static const TestFrame preview = SeededFrame(160, 120, 11);
    SampleStats stats;
    SetSampleStatsDefaults(&stats);
    if (at + 8 <= size) {  // any marked sample, also outside the image
        std::memcpy(&stats.sampleX, data + at, 4);
        std::memcpy(&stats.sampleY, data + at + 4, 4);
    }

    TestFrame work(kWaveformWorkWidth, kWaveformWorkHeight), out(160, 120);
    WaveformScale scale = ComputeWaveformScale(preview.width(), PreferenceLevels(p));
    PaintWaveformGraticuleLines(work.frame, scale);
    WaveformOptions w;
    w.stats = &stats;
    w.markSample = true;
    w.lineCount = p.waveformLineCount;
    w.chroma = p.waveformChroma != 0;
    w.levels = PreferenceLevels(p);
    DrawWaveformTrace(preview.frame, work.frame, scale, w);
    ReduceWaveform(work.frame, out.frame);

    TestFrame scope(kVectorscopeWidth, kVectorscopeHeight);
    VectorscopeGain gain = ComputeVectorscopeGain(p.vectorscopeCalibration, PreferenceLevels(p), 160, 120);
    VectorscopeOptions v;
    v.stats = &stats;
    v.markSample = true;
    v.lineCount = p.vectorscopeLineCount;
    DrawVectorscopeImage(preview.frame, scope.handle(), gain, v);
    return 0;
}
