// The fifteen services of the host library, reached through one table.
// The plug-ins fill it from the PREMINFO.dll imports; native tests from an
// in-memory host (devhost/memory_host).
#pragma once
#include "host_records.h"

struct HostServices {
    void(HOST_CALL* CopyBytes)(const void* source, void* destination, int32_t count);
    int32_t(HOST_CALL* GetBlockSize)(Handle handle);
    void(HOST_CALL* SetBlockSize)(Handle handle, int32_t size);
    Handle(HOST_CALL* NewBlock)(int32_t size);
    Handle(HOST_CALL* NewWorkBlock)(int32_t size);
    void(HOST_CALL* LockBlock)(Handle handle);
    void(HOST_CALL* DisposeBlock)(Handle handle);
    void*(HOST_CALL* NewPointerBlock)(int32_t size);
    void(HOST_CALL* DisposePointerBlock)(void* pointer);
    int16_t(HOST_CALL* NewOffscreen)(int16_t* id, HostRect* rect);
    FrameHandle(HOST_CALL* GetOffscreenFrame)(int16_t id);
    void(HOST_CALL* DisposeOffscreen)(int16_t id);
    void(HOST_CALL* DrawFrame)(FrameHandle frame, void* deviceContext, HostRect* source,
                               HostRect* destination);
    void*(HOST_CALL* GetHostWindow)();
    int32_t(HOST_CALL* ConvertClipTime)(int16_t clipReference, int16_t mode, int32_t value);
};

// The table in use by this module.
const HostServices& Host();
// Installs a table (the plug-in's imports at attach, or a test's host).
void SetHostServices(const HostServices* services);
