// What each filter plugs into the shared plug-in shell: its identity, its
// settings-block rules and the slots for its own processing and dialog.
#pragma once
#include <cstdint>
#include "host_records.h"
#include "render_context.h"

// How the execute path treats a block whose version word is not current.
enum class VersionRule {
    NotExamined,       // Bandwidth Limit, Sharpen, Soften, Dropout
    ResizeKeepWord,    // Skin Detail, Gamut Limit: resize; the previous version gets levels
    UpgradeAndMark,    // Adjust: resize; the previous version gets levels; word set current
};

struct FilterDefinition {
    const char* name;          // the TEXT resource's filter name
    int32_t settingsSize;      // bytes of the FilterSettings block
    int32_t version;           // current version word
    int32_t workBlockSize;     // the dialog's working block
    VersionRule versionRule;
    int32_t levelsOffset;      // where white, black, black IRE sit; -1 when none
    bool registersRotaryKnob;  // full-build filters with the hue knob

    // Writes the filter's defaults into a block of settingsSize bytes.
    void (*setDefaults)(uint8_t* settings);
    // Execute-path work before rendering (derived tables, kernel design), on the
    // host's block after its version rule, with the calling instance's
    // context; may be null.
    void (*prepareForRender)(uint8_t* settings, RenderContext& context);
    // Renders source into destination in render mode, with the buffers and
    // threads of the calling instance's context. Null until the filter's
    // processing exists: execute then answers 1 and writes nothing.
    void (*render)(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                   RenderContext& context);
    // Runs the settings dialog; returns true for OK. Null until the dialog exists.
    bool (*runSettingsDialog)(const FilterDefinition& filter, FilterRecordHandle record);
};

// The one filter this module is built with (defined by the plug-in target).
extern const FilterDefinition& ThisFilter();
