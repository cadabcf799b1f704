#include "settings_block.h"

#include <cstring>

#include "numeric.h"

namespace {

const int32_t kPreviousLevels[3] = {255, 0, 0};

uint8_t* BlockData(Handle h) { return reinterpret_cast<uint8_t*>(*h); }

// Grows an older block to the record's size and gives the previous version
// its levels. A block is never shrunk: bytes past the record are the user's.
// Returns false when the block still cannot hold the record.
bool ResizeOlderBlock(const FilterDefinition& filter, Handle settings, int32_t word) {
    if (Host().GetBlockSize(settings) < filter.settingsSize)
        Host().SetBlockSize(settings, filter.settingsSize);
    if (Host().GetBlockSize(settings) < filter.settingsSize) return false;
    if (word == filter.version - 1 && filter.levelsOffset >= 0) {
        for (int i = 0; i < 3; ++i)
            WriteInt32(BlockData(settings) + filter.levelsOffset + 4 * i, kPreviousLevels[i]);
    }
    return true;
}

// The bytes a block of an older version must hold to be read as that
// version. The previous version's record ends where the levels begin; an
// older one keeps its levels fields through the upgrade, so it holds them.
int32_t RecordSizeOfVersion(const FilterDefinition& filter, int32_t word) {
    if (word == filter.version - 1 && filter.levelsOffset >= 0) return filter.levelsOffset;
    return filter.settingsSize;
}

// Whether a block of another version can be upgraded: it must be older (a
// newer version's layout is unknown here, and lowering its version word would
// lose what the newer plug-in stored) and hold the whole record of the
// version it names (one cut short is damaged; padding it would render
// made-up values).
bool IsWholeOlderBlock(const FilterDefinition& filter, Handle settings, int32_t word) {
    return word < filter.version && Host().GetBlockSize(settings) >= RecordSizeOfVersion(filter, word);
}

}  // namespace

bool CouldBeFilterBlock(const FilterDefinition& filter, const uint8_t* bytes, size_t size) {
    if (size < 4) return false;
    const int32_t word = ReadInt32(bytes);
    const size_t record = size_t(filter.settingsSize);
    // The filters that never upgrade know only their own version.
    if (filter.versionRule == VersionRule::NotExamined) return word == filter.version && size == record;
    if (word == filter.version) return size == record;
    if (word > filter.version) return size >= record;
    return size == size_t(RecordSizeOfVersion(filter, word)) || size == record;
}

bool ApplyExecuteVersionRule(const FilterDefinition& filter, Handle settings) {
    int32_t size = Host().GetBlockSize(settings);
    if (size < 4) return false;
    int32_t word = ReadInt32(BlockData(settings));
    if (filter.versionRule != VersionRule::NotExamined && word != filter.version) {
        if (!IsWholeOlderBlock(filter, settings, word)) return false;
        if (!ResizeOlderBlock(filter, settings, word)) return false;
        if (filter.versionRule == VersionRule::UpgradeAndMark)
            WriteInt32(BlockData(settings), filter.version);
        return true;
    }
    return size >= filter.settingsSize;
}

Handle LoadWorkingSettings(const FilterDefinition& filter, HostFilterRecord& record) {
    Handle work = Host().NewWorkBlock(filter.workBlockSize);
    if (!work) return nullptr;
    Host().LockBlock(work);
    uint8_t* working = BlockData(work);
    std::memset(working, 0, size_t(filter.workBlockSize));
    Handle host = record.settingsHandle;
    bool copied = false;
    if (host && Host().GetBlockSize(host) >= 4) {
        int32_t word = ReadInt32(BlockData(host));
        int32_t size = Host().GetBlockSize(host);
        if (filter.versionRule != VersionRule::NotExamined) {
            // An older block is upgraded in place; a newer one, or one cut
            // short of its version's record, is not: the dialog starts from
            // the defaults and the host's block stays as it is.
            if (word == filter.version) {
                copied = size >= filter.settingsSize;
            } else if (IsWholeOlderBlock(filter, host, word) && ResizeOlderBlock(filter, host, word)) {
                WriteInt32(BlockData(host), filter.version);
                copied = true;
            }
        } else {
            // A block of another version, or one too short to hold the record,
            // is not this filter's: the dialog starts from the defaults.
            copied = word == filter.version && size >= filter.settingsSize;
        }
        if (copied) Host().CopyBytes(BlockData(host), working, filter.settingsSize);
    }
    if (!copied) filter.setDefaults(working);
    return work;
}

bool CommitWorkingSettings(const FilterDefinition& filter, HostFilterRecord& record,
                           const uint8_t* working) {
    if (record.settingsHandle) {
        Host().SetBlockSize(record.settingsHandle, filter.settingsSize);
        if (Host().GetBlockSize(record.settingsHandle) < filter.settingsSize) return false;
    } else {
        Handle created = Host().NewBlock(filter.settingsSize);
        if (!created) return false;
        record.settingsHandle = created;
    }
    Host().CopyBytes(working, BlockData(record.settingsHandle), filter.settingsSize);
    return true;
}

int16_t ExecuteFilter(const FilterDefinition& filter, HostFilterRecord& record,
                      RenderContext* context) {
    Handle settings = record.settingsHandle;
    if (!settings) return 1;
    if (!ApplyExecuteVersionRule(filter, settings)) return 1;
    if (!filter.render) return 1;
    if (!record.sourceFrame || !*record.sourceFrame || !record.destinationFrame ||
        !*record.destinationFrame)
        return 1;
    RenderContext once;
    RenderContext& instance = context ? *context : once;
    if (filter.prepareForRender) filter.prepareForRender(BlockData(settings), instance);
    const FrameBuffer& source = **record.sourceFrame;
    const FrameBuffer& destination = **record.destinationFrame;
    filter.render(BlockData(settings), source, destination, instance);
    return 0;
}

int32_t DispatchFilterCall(const FilterDefinition& filter, int32_t selector,
                           FilterRecordHandle record) {
    switch (selector & 0xFFFF) {
        case 0: {
            // A loaded module is one plug-in instance: its renders share a
            // context (the host calls from one thread).
            static RenderContext moduleContext;
            return ExecuteFilter(filter, **record, &moduleContext);
        }
        case 1:
            if (!filter.runSettingsDialog) return 1;
            return filter.runSettingsDialog(filter, record) ? 0 : 1;
        default:
            return 0;
    }
}
