// Adjust settings files (*.trs): the 36 group values, hue, saturation and a
// version as 12-byte records after the magic "HVva". Tables, view options,
// levels and the cache are not stored; the caller rebuilds after loading.
#pragma once
#include <cstdint>
#include <cstdio>

#include "adjust_settings.h"

constexpr int32_t kAdjustSettingsFileBytes = 472;

// Outcome of a save or load, for the dialog to act on.
enum class AdjustFileResult {
    Ok,
    CannotOpen,    // the file could not be created or opened
    WriteFailed,   // created, but not every byte was written
    WrongVersion,  // no version record, or one newer than these settings
};

// Key of a record: four characters, the first in the most significant byte.
constexpr int32_t FourCharCode(const char (&text)[5]) {
    return int32_t(uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
                   uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3])));
}

// Writes the file beside `path` and renames it over `path` only when every
// byte was written: on any result but Ok an existing file is left as it was.
AdjustFileResult SaveAdjustSettingsFile(const AdjustSettings& s, const char* path);
// Reads the records into `s`; on any result but Ok, `s` is untouched.
// Missing records leave their fields as they were.
AdjustFileResult LoadAdjustSettingsFile(AdjustSettings* s, const char* path);

// Scans the records from offset 4 until one matches key and index, or a read
// comes back short; stores the value only on a match.
bool FindSettingsRecord(std::FILE* file, int32_t key, int32_t index, int32_t* value);
