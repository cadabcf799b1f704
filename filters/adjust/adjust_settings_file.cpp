#include "adjust_settings_file.h"

#include <cstddef>
#include <string>

#include "framework/host/numeric.h"

namespace {

constexpr int32_t kFirstIndex = 1000;

// Group keys in the order the file lists them (the stored group order).
const int32_t kGroupKeys[6] = {FourCharCode("rgbs"), FourCharCode("reds"), FourCharCode("grns"),
                               FourCharCode("blus"), FourCharCode("lums"), FourCharCode("cros")};
constexpr int32_t kVersionKey = FourCharCode("sver");
constexpr int32_t kHueKey = FourCharCode("hues");

// Where each group sits in the record, in the order the file lists them.
const size_t kGroupOffsets[6] = {
    offsetof(AdjustSettings, rgbGroup),   offsetof(AdjustSettings, redGroup),
    offsetof(AdjustSettings, greenGroup), offsetof(AdjustSettings, blueGroup),
    offsetof(AdjustSettings, lumaGroup),  offsetof(AdjustSettings, chromaGroup)};

// Visits every record of the file in order: (key, index, byte offset of the
// field in the record).
template <typename Visit>
void ForEachRecord(Visit visit) {
    visit(kVersionKey, kFirstIndex, offsetof(AdjustSettings, version));
    for (int32_t group = 0; group < 6; ++group)
        for (int32_t k = 0; k < 6; ++k)
            visit(kGroupKeys[group], kFirstIndex + k, kGroupOffsets[group] + 4 * size_t(k));
    visit(kHueKey, kFirstIndex, offsetof(AdjustSettings, hue));
    visit(kHueKey, kFirstIndex + 1, offsetof(AdjustSettings, saturation));
}

struct FileCloser {
    std::FILE* file;
    ~FileCloser() {
        if (file) std::fclose(file);
    }
};

// Puts the file `written` in place of `target`. A rename replaces an existing
// file on POSIX but not on Windows: there the old file steps aside first and
// takes its name back when the new one cannot have it.
bool ReplaceFile(const std::string& written, const std::string& target) {
    if (std::rename(written.c_str(), target.c_str()) == 0) return true;
    const std::string aside = target + ".previous";
    std::remove(aside.c_str());
    if (std::rename(target.c_str(), aside.c_str()) != 0) return false;
    if (std::rename(written.c_str(), target.c_str()) != 0) {
        std::rename(aside.c_str(), target.c_str());
        return false;
    }
    std::remove(aside.c_str());
    return true;
}

}  // namespace

AdjustFileResult SaveAdjustSettingsFile(const AdjustSettings& s, const char* path) {
    uint8_t bytes[kAdjustSettingsFileBytes];
    bytes[0] = 'H';
    bytes[1] = 'V';
    bytes[2] = 'v';
    bytes[3] = 'a';
    int32_t at = 4;
    const uint8_t* record = reinterpret_cast<const uint8_t*>(&s);
    ForEachRecord([&](int32_t key, int32_t index, size_t field) {
        WriteInt32(bytes + at, key);
        WriteInt32(bytes + at + 4, index);
        WriteInt32(bytes + at + 8, ReadInt32(record + field));
        at += 12;
    });
    // Written beside the target and renamed over it only when complete: a
    // failed save leaves the file it would have replaced as it was.
    const std::string target = path;
    const std::string beside = target + ".saving";
    std::FILE* file = std::fopen(beside.c_str(), "wb");
    if (!file) return AdjustFileResult::CannotOpen;
    bool written = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    // A full disk may only show when the buffered bytes are flushed.
    if (std::fclose(file) != 0) written = false;
    if (!written) {
        std::remove(beside.c_str());
        return AdjustFileResult::WriteFailed;
    }
    if (!ReplaceFile(beside, target)) {
        std::remove(beside.c_str());
        return AdjustFileResult::CannotOpen;
    }
    return AdjustFileResult::Ok;
}

bool FindSettingsRecord(std::FILE* file, int32_t key, int32_t index, int32_t* value) {
    if (std::fseek(file, 4, SEEK_SET) != 0) return false;
    uint8_t record[12];
    while (std::fread(record, 1, sizeof record, file) == sizeof record) {
        if (ReadInt32(record) == key && ReadInt32(record + 4) == index) {
            *value = ReadInt32(record + 8);
            return true;
        }
    }
    return false;
}

AdjustFileResult LoadAdjustSettingsFile(AdjustSettings* s, const char* path) {
    FileCloser f{std::fopen(path, "rb")};
    if (!f.file) return AdjustFileResult::CannotOpen;
    // A file without a version record is refused as well.
    int32_t fileVersion = 0x9999;
    FindSettingsRecord(f.file, kVersionKey, kFirstIndex, &fileVersion);
    if (s->version < fileVersion) return AdjustFileResult::WrongVersion;
    // The version record itself is not taken: the settings keep their own.
    uint8_t* record = reinterpret_cast<uint8_t*>(s);
    ForEachRecord([&](int32_t key, int32_t index, size_t field) {
        int32_t value = ReadInt32(record + field);
        if (key != kVersionKey && FindSettingsRecord(f.file, key, index, &value))
            WriteInt32(record + field, value);
    });
    return AdjustFileResult::Ok;
}
