// Writes a plug-in's keyframe description, the PIPL resource, from its
// filter's span table (the plug-in list names both):
//
//   make_pipl COMMAND OUT.pipl
//
// Built with the machine's own compiler inside the Windows build, as the
// dialogs' pictures are, so that build needs no native build before it.
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/host/pipl.h"
#include "plugin_list.h"

namespace {

struct KeyframedPlugin {
    const char* command;
    const char* hostName;
    const ParamSpan* spans;  // null for the plug-ins the editor cannot keyframe
    size_t spanCount;
};

#define TV_KEYFRAMED(command, plugin, hostName, definition, demoSettings, spans, spanCount) \
    {command, hostName, spans, spanCount},
const KeyframedPlugin kPlugins[] = {TARVELLA_PLUGIN_LIST(TV_KEYFRAMED)};
#undef TV_KEYFRAMED

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pipl COMMAND OUT.pipl\n");
        return 2;
    }
    for (const KeyframedPlugin& p : kPlugins) {
        if (std::strcmp(p.command, argv[1]) != 0) continue;
        if (!p.spans) {
            std::fprintf(stderr, "make_pipl: %s has no keyframe spans\n", argv[1]);
            return 2;
        }
        std::vector<uint8_t> bytes = BuildPipl(p.hostName, p.spans, p.spanCount);
        FILE* out = std::fopen(argv[2], "wb");
        bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (out && std::fclose(out) != 0) written = false;
        if (written) return 0;
        std::fprintf(stderr, "make_pipl: cannot write %s\n", argv[2]);
        return 2;
    }
    std::fprintf(stderr, "make_pipl: no plug-in %s in the list\n", argv[1]);
    return 2;
}
