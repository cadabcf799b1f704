// The development host's side of a plug-in call: the loaded library, the
// clip behind the frame callback, and the HostFilterRecord.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devhost/image_io.h"
#include "framework/host/host_records.h"

// A path as Windows programs under Wine understand it: Unix absolute paths
// go through drive Z:, which Wine maps to the Unix root.
std::string HostPath(const std::string& path);

// When set, every frame fetch writes its time, one a line.
void SetFetchLog(FILE* log);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

typedef int32_t(__cdecl* FilterEntryProc)(int32_t selector, FilterRecordHandle record);

struct LoadedPlugin {
    HMODULE module = nullptr;
    FilterEntryProc entry = nullptr;
};
bool LoadPlugin(const std::string& path, LoadedPlugin* plugin, std::string* error);

// A raw resource of the plug-in; empty when absent.
std::vector<uint8_t> PluginResource(const LoadedPlugin& plugin, const char* type, int id);

// A frame whose pixels and master pointer the host owns.
struct HostFrame {
    std::vector<uint32_t> pixels;
    FrameBuffer frame{};
    FrameBuffer* master = &frame;
    void Allocate(int32_t width, int32_t height);
    void FromPicture(const Picture& picture);
    Picture ToPicture() const;
    FrameHandle handle() { return &master; }
};

// Everything one xFilter call needs: record, frames, clip and settings block.
class HostSession {
public:
    explicit HostSession(const std::vector<Picture>& clip);
    ~HostSession();
    // Takes a copy of the bytes as the settings handle (none when empty).
    void SetSettings(const std::vector<uint8_t>* bytes);
    std::vector<uint8_t> Settings() const;
    bool HasSettings() const { return record_.settingsHandle != nullptr; }
    HostFilterRecord& record() { return record_; }
    HostFrame& source() { return source_; }
    HostFrame& destination() { return destination_; }
    int32_t Call(const LoadedPlugin& plugin, int32_t selector);

private:
    static int16_t __cdecl FetchFrame(int32_t time, FrameHandle frame, HostRect* rect,
                                      Handle callbackRef);
    std::vector<Picture> clip_;
    HostFrame source_, destination_;
    HostFilterRecord record_{};
    HostFilterRecord* recordPointer_ = &record_;
    Handle callbackRef_ = nullptr;
    TimeRate rate_{0, 30000, 1001};
};
