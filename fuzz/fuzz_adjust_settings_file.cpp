// The adjust settings-file loader over arbitrary file bytes: it never reads
// past the end, and whatever it answers, a load that fails leaves the
// settings untouched.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_settings_file.h"
#include "devhost/memory_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/tarvella-fuzz-" + std::to_string(getpid()) + ".trs";
    memory_host::Install();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    AdjustSettings settings;
    SetAdjustDefaults(reinterpret_cast<uint8_t*>(&settings));
    AdjustSettings before;
    std::memcpy(&before, &settings, sizeof settings);
    AdjustFileResult r = LoadAdjustSettingsFile(&settings, path.c_str());
    if (r != AdjustFileResult::Ok && std::memcmp(&before, &settings, sizeof settings) != 0) std::abort();
    return 0;
}
