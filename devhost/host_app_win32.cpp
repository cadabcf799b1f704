/*
 * Connects the dev host to a plug-in. It maps Linux paths to Wine drive paths, reads and writes
 * files, loads the plug-in module and its resources, and converts pictures to bottom-up frame
 * buffers. HostSession owns the source and destination frames, the settings block and the record
 * handed to the plug-in's entry. Call publishes the session's clip through globals for the length
 * of one plug-in call, and the static FetchFrame callback serves clip frames from them.
 */
#include "host_app_win32.h"

#include <cstdio>
#include <cstring>

#include "devhost/picture_scaling.h"
#include "framework/host/preminfo_api.h"

namespace {
// The session whose clip the frame callback serves (one call at a time),
// and the time units per frame of its record.
const std::vector<Picture>* g_clip = nullptr;
int32_t g_timePerFrame = 1;
// Each requested time goes on its own line and is flushed at once, so the log is complete even if
// the run stops abruptly.
FILE* g_fetchLog = nullptr;
}  // namespace

void SetFetchLog(FILE* log) { g_fetchLog = log; }

// "/tmp/a.png" becomes "Z:\tmp\a.png", using Wine's drive that maps the Linux root. Relative and
// empty paths are returned unchanged.
std::string HostPath(const std::string& path) {
    if (path.empty() || path[0] != '/') return path;
    std::string out = "Z:" + path;
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

// Reads in 64 KiB chunks; an empty file gives an empty vector and true.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* f = std::fopen(HostPath(path).c_str(), "rb");
    if (!f) return false;
    bytes->clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(HostPath(path).c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Success also needs fclose to succeed, since buffered data is written out there.
    return std::fclose(f) == 0 && ok;
}

// If the export is missing, the module stays loaded in plugin->module.
bool LoadPlugin(const std::string& path, LoadedPlugin* plugin, std::string* error) {
    plugin->module = LoadLibraryA(HostPath(path).c_str());
    if (!plugin->module) {
        *error = "cannot load " + path;
        return false;
    }
    plugin->entry = reinterpret_cast<FilterEntryProc>(
        reinterpret_cast<void*>(GetProcAddress(plugin->module, "xFilter")));
    if (!plugin->entry) {
        *error = path + " exports no xFilter";
        return false;
    }
    return true;
}

// Returns an empty vector when the resource is missing or cannot be locked; otherwise it copies
// the resource's bytes.
std::vector<uint8_t> PluginResource(const LoadedPlugin& plugin, const char* type, int id) {
    HRSRC found = FindResourceA(plugin.module, MAKEINTRESOURCEA(id), type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(plugin.module, found);
    DWORD size = SizeofResource(plugin.module, found);
    const uint8_t* data = static_cast<const uint8_t*>(LockResource(loaded));
    if (!data) return {};
    return std::vector<uint8_t>(data, data + size);
}

void HostFrame::Allocate(int32_t width, int32_t height) {
    // Holds width * height zeroed pixels plus one extra, at 4 bytes per pixel. The frame is reset
    // first, so fields not set here are zero.
    pixels.assign(size_t(width) * size_t(height) + 1, 0);
    frame = FrameBuffer{};
    frame.right = width;
    frame.bottom = height;
    frame.rowBytes = 4 * width;
    frame.pixels = pixels.data();
}

void HostFrame::FromPicture(const Picture& picture) {
    Allocate(picture.width, picture.height);
    // Rows are flipped: with height 3, picture row 0 lands in memory row 2.
    for (int32_t y = 0; y < picture.height; ++y)  // bottom row first in memory
        std::memcpy(&pixels[size_t(picture.height - 1 - y) * size_t(picture.width)],
                    &picture.pixels[size_t(y) * size_t(picture.width)], size_t(picture.width) * 4);
}

Picture HostFrame::ToPicture() const {
    Picture p;
    // Size comes from the frame's current bounds, not from the buffer's length.
    p.width = FrameWidth(frame);
    p.height = FrameHeight(frame);
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    for (int32_t y = 0; y < p.height; ++y)
        std::memcpy(&p.pixels[size_t(y) * size_t(p.width)],
                    &pixels[size_t(p.height - 1 - y) * size_t(p.width)], size_t(p.width) * 4);
    return p;
}

HostSession::HostSession(const std::vector<Picture>& clip) : clip_(clip) {
    // An empty clip leaves both frames unallocated.
    if (!clip_.empty()) {
        source_.FromPicture(clip_[0]);
        destination_.Allocate(clip_[0].width, clip_[0].height);
    }
    callbackRef_ = PI_NewBlock(8);  // the clip reference sits at byte 6
    record_.sourceFrame = source_.handle();
    record_.destinationFrame = destination_.handle();
    // From record version 5 on, times are in units of the rate's scale.
    record_.framePosition = 0;
    // Duration is the frame count times the scale, so 10 frames at a scale of 1000 give 10000.
    record_.duration = int32_t(clip_.size()) * rate_.scale;
    record_.callbackRef = callbackRef_;
    record_.fetchFrame = FetchFrame;
    record_.recordVersion = 5;
    record_.timeRate = &rate_;
}

HostSession::~HostSession() {
    if (record_.settingsHandle) PI_DisposeBlock(record_.settingsHandle);
    PI_DisposeBlock(callbackRef_);
}

// Null removes the settings. An empty vector gives a zero-size block, which differs from having no
// handle.
void HostSession::SetSettings(const std::vector<uint8_t>* bytes) {
    if (record_.settingsHandle) PI_DisposeBlock(record_.settingsHandle);
    record_.settingsHandle = nullptr;
    if (!bytes) return;
    record_.settingsHandle = PI_NewBlock(int32_t(bytes->size()));
    if (!bytes->empty()) std::memcpy(*record_.settingsHandle, bytes->data(), bytes->size());
}

std::vector<uint8_t> HostSession::Settings() const {
    if (!record_.settingsHandle) return {};
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*record_.settingsHandle);
    // The size is read from the block itself, so a block the plug-in resized is copied whole.
    return std::vector<uint8_t>(p, p + PI_GetBlockSize(record_.settingsHandle));
}

int32_t HostSession::Call(const LoadedPlugin& plugin, int32_t selector) {
    // FetchFrame is a plain callback without a session pointer, so the clip and scale are
    // published only for this call. Clearing them afterwards makes a fetch outside a call return
    // -1.
    g_clip = &clip_;
    g_timePerFrame = rate_.scale;
    int32_t result = plugin.entry(selector, &recordPointer_);
    g_clip = nullptr;
    return result;
}

// Draws the clip frame at the given time into the frame, scaled to the
// rectangle (nearest sample at each target pixel's centre).
int16_t __cdecl HostSession::FetchFrame(int32_t time, FrameHandle frame, HostRect* rect, Handle) {
    if (g_fetchLog) {
        std::fprintf(g_fetchLog, "%d\n", time);
        std::fflush(g_fetchLog);
    }
    if (!g_clip || g_clip->empty() || !frame || !*frame || !rect) return -1;
    // With a scale of 1000, time 2500 gives frame 2. Negative frames clamp to 0 and frames past
    // the end clamp to the last one.
    int32_t frameNumber = time / (g_timePerFrame > 0 ? g_timePerFrame : 1);
    size_t index = frameNumber < 0 ? 0 : (size_t(frameNumber) >= g_clip->size() ? g_clip->size() - 1 : size_t(frameNumber));
    DrawPictureScaled((*g_clip)[index], **frame, *rect);
    return 0;
}
