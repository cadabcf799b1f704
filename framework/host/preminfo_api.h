// The host library's exports (PREMINFO.dll, by the ordinals of
// preminfo.def), which the development host implements. Plug-ins reach them
// only through HostServices; tvhost.exe and the Win32 tests call them directly.
#pragma once
#include "framework/host/host_records.h"

extern "C" {
void HOST_CALL PI_CopyBytes(const void* source, void* destination, int32_t count);
int32_t HOST_CALL PI_GetBlockSize(Handle handle);
void HOST_CALL PI_SetBlockSize(Handle handle, int32_t size);
Handle HOST_CALL PI_NewBlock(int32_t size);
Handle HOST_CALL PI_NewWorkBlock(int32_t size);
void HOST_CALL PI_LockBlock(Handle handle);
void HOST_CALL PI_DisposeBlock(Handle handle);
void* HOST_CALL PI_NewPointerBlock(int32_t size);
void HOST_CALL PI_DisposePointerBlock(void* pointer);
int16_t HOST_CALL PI_NewOffscreen(int16_t* id, HostRect* rect);
FrameHandle HOST_CALL PI_GetOffscreenFrame(int16_t id);
void HOST_CALL PI_DisposeOffscreen(int16_t id);
void HOST_CALL PI_DrawFrame(FrameHandle frame, void* deviceContext, HostRect* source,
                            HostRect* destination);
void* HOST_CALL PI_GetHostWindow();
int32_t HOST_CALL PI_ConvertClipTime(int16_t clipReference, int16_t mode, int32_t value);
void HOST_CALL PI_SetHostWindow(void* window);
void HOST_CALL PI_GetLiveCounts(int32_t* blocks, int32_t* pointerBlocks, int32_t* offscreens);
// While on, NewBlock answers null and SetBlockSize leaves the block as it is
// (work blocks, pointer blocks and offscreens are still served).
void HOST_CALL PI_RefuseSettingsBlocks(int32_t on);
}
