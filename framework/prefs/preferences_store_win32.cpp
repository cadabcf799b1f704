// Registry store of the viewer preferences, under the current user.
#include <windows.h>

#include "preferences.h"

namespace {
HKEY OpenPreferencesKey() {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kPreferencesKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

void WriteValue(HKEY key, const Preferences& p, int index) {
    const PreferenceValueInfo& info = PreferenceValue(index);
    uint8_t bytes[6];
    EncodePreferenceValue(p, index, bytes);
    RegSetValueExA(key, info.name, 0, info.type == PreferenceValueType::Binary ? REG_BINARY : REG_DWORD,
                   bytes, DWORD(info.size));
}
}  // namespace

void LoadPreferences(Preferences* p) {
    SetPreferencesDefaults(p);
    HKEY key = OpenPreferencesKey();
    if (!key) return;
    for (int i = 0; i < kPreferenceValueCount; ++i) {
        const PreferenceValueInfo& info = PreferenceValue(i);
        uint8_t bytes[6] = {};
        DWORD size = DWORD(info.size);
        // The stored type plays no part; a value larger than its field's
        // buffer fails the query and counts as missing.
        if (RegQueryValueExA(key, info.name, nullptr, nullptr, bytes, &size) == ERROR_SUCCESS) {
            DecodePreferenceValue(p, i, bytes);
        } else {
            WriteValue(key, *p, i);
        }
    }
    RegCloseKey(key);
}

void SavePreferences(const Preferences& p) {
    HKEY key = OpenPreferencesKey();
    if (!key) return;
    for (int i = 0; i < kPreferenceValueCount; ++i) WriteValue(key, p, i);
    RegCloseKey(key);
}
