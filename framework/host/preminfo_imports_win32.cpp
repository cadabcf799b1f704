// The HostServices table filled from the PREMINFO.dll imports (by ordinal).
#include "framework/host/preminfo_api.h"
#include "host_services.h"

namespace {
const HostServices kImportedServices = {
    PI_CopyBytes,      PI_GetBlockSize,       PI_SetBlockSize,  PI_NewBlock,
    PI_NewWorkBlock,   PI_LockBlock,          PI_DisposeBlock,  PI_NewPointerBlock,
    PI_DisposePointerBlock, PI_NewOffscreen,  PI_GetOffscreenFrame, PI_DisposeOffscreen,
    PI_DrawFrame,      PI_GetHostWindow,      PI_ConvertClipTime,
};
}  // namespace

const HostServices& ImportedHostServices() { return kImportedServices; }
