// The frei0r entry points, shared by the seven plug-ins; each is built with
// its own filter table (ThisFrei0rFilter).
extern "C" {
#include <frei0r.h>
}

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "frei0r_filter.h"
#include "frei0r_host.h"
#include "framework/host/settings_block.h"

namespace {

// Every instance renders with its own context (buffers, caches, threads);
// the one thing the plug-in shares is the host table, the same for all and
// set once, so instances render side by side on different threads.
std::once_flag g_hostServicesSet;

struct Instance {
    unsigned width, height;
    Frei0rValues values;
    Frei0rValues defaults;       // what the instance reported before any value was set
    std::vector<uint8_t> block;  // the settings block as last built
    bool blockCurrent = false;
    std::string stringOut;       // storage behind f0r_get_param_value for strings
    std::string problem;         // why the settings as last built cannot be used
    std::string reported;        // the last problem written to standard error
    RenderContext context;       // this instance's buffers, derived data and threads
    // A host may hand one instance frames and parameters from several of its
    // threads (MLT does); the instance's slices and buffers serve one frame
    // at a time, so its calls take turns. Different instances never wait.
    std::mutex turn;
};

const Frei0rFilter& Filter() { return ThisFrei0rFilter(); }
// The settings file comes first, so that ffmpeg's positional parameters can
// name it alone ("frei0r=tarvella_gamut:look.bin"); the filter's own
// parameters follow from index 1.
constexpr int kSettingsParam = 0;
int ParamCount() { return int(Filter().params.size()) + 1; }
const Frei0rParam& ParamAt(int index) { return Filter().params[size_t(index - 1)]; }

int ParamType(const Frei0rParam& p) {
    switch (p.kind) {
        case Frei0rParamKind::Range: return F0R_PARAM_DOUBLE;
        case Frei0rParamKind::Toggle: return F0R_PARAM_BOOL;
        default: return F0R_PARAM_STRING;
    }
}

// Renders through the same execute path the plug-in's xFilter runs.
bool Render(Instance& in, const uint32_t* source, uint32_t* destination) {
    if (!in.blockCurrent) {
        in.block = Frei0rSettingsBlock(Filter(), in.values, &in.problem);
        in.blockCurrent = true;
    }
    if (!in.problem.empty()) return false;
    // A view of frei0r's top-down rows as the host's bottom-up frame: the
    // first row in memory is the picture's last, reached by a negative stride.
    const int32_t w = int32_t(in.width), h = int32_t(in.height);
    FrameBuffer s{}, d{};
    s.right = d.right = w;
    s.bottom = d.bottom = h;
    s.rowBytes = d.rowBytes = -4 * w;
    s.pixels = const_cast<uint32_t*>(source) + size_t(h > 0 ? h - 1 : 0) * size_t(w);
    d.pixels = destination + size_t(h > 0 ? h - 1 : 0) * size_t(w);
    FrameBuffer *sp = &s, *dp = &d;
    Handle settings = Frei0rHostServices().NewBlock(int32_t(in.block.size()));
    if (!settings) return false;
    std::memcpy(*settings, in.block.data(), in.block.size());
    HostFilterRecord record{};
    record.settingsHandle = settings;
    record.sourceFrame = &sp;
    record.destinationFrame = &dp;
    record.recordVersion = 5;
    bool ok = ExecuteFilter(*Filter().definition, record, &in.context) == 0;
    // Keep what the render path derived (adjust tables, bandwidth kernels) so
    // the next frame does not derive it again.
    int32_t size = Frei0rHostServices().GetBlockSize(settings);
    in.block.assign(reinterpret_cast<uint8_t*>(*settings), reinterpret_cast<uint8_t*>(*settings) + size);
    Frei0rHostServices().DisposeBlock(settings);
    return ok;
}

}  // namespace

extern "C" {

int f0r_init() { return 1; }
void f0r_deinit() {}

void f0r_get_plugin_info(f0r_plugin_info_t* info) {
    info->name = Filter().name;
    info->author = "Tarvella";
    info->plugin_type = F0R_PLUGIN_TYPE_FILTER;
    info->color_model = F0R_COLOR_MODEL_BGRA8888;  // pixel words 0xAARRGGBB, as the host's frames
    info->frei0r_version = FREI0R_MAJOR_VERSION;
    info->major_version = 1;
    info->minor_version = 0;
    info->num_params = ParamCount();
    info->explanation = Filter().explanation;
}

void f0r_get_param_info(f0r_param_info_t* info, int index) {
    if (index == kSettingsParam) {
        info->name = "settings";
        info->type = F0R_PARAM_STRING;
        info->explanation =
            "Path of a settings block saved by the development host (tarvella setup or render "
            "--save-settings); the parameters after it override it where they differ from their defaults";
        return;
    }
    if (index < 0 || index >= ParamCount()) return;
    const Frei0rParam& p = ParamAt(index);
    info->name = p.name;
    info->type = ParamType(p);
    info->explanation = p.explanation;
}

f0r_instance_t f0r_construct(unsigned int width, unsigned int height) {
    std::call_once(g_hostServicesSet, [] { SetHostServices(&Frei0rHostServices()); });
    Instance* in = new Instance;
    in->width = width;
    in->height = height;
    size_t n = Filter().params.size();
    in->values.numbers.assign(n, 0.0);
    in->values.strings.assign(n, std::string());
    in->values.set.assign(n, false);
    // Report the defaults until the host sets a value.
    std::vector<uint8_t> defaults(size_t(Filter().definition->settingsSize));
    Filter().definition->setDefaults(defaults.data());
    for (size_t i = 0; i < n; ++i) {
        const Frei0rParam& p = Filter().params[i];
        int32_t v = 0;
        StoredValue(p, defaults, &v);
        if (p.kind == Frei0rParamKind::Range) in->values.numbers[i] = UnmapRange(p, v);
        if (p.kind == Frei0rParamKind::Toggle) in->values.numbers[i] = (p.width == 1 ? (v & 255) : v) ? 1.0 : 0.0;
        if (p.kind == Frei0rParamKind::Choice)
            for (const Frei0rChoice& c : p.choices)
                if (c.value == v) in->values.strings[i] = c.name;
        if (p.kind == Frei0rParamKind::Levels) in->values.strings[i] = "0-255 No Setup";
    }
    in->defaults = in->values;
    return in;
}

void f0r_destruct(f0r_instance_t instance) { delete static_cast<Instance*>(instance); }

void f0r_set_param_value(f0r_instance_t instance, f0r_param_t param, int index) {
    Instance* in = static_cast<Instance*>(instance);
    if (!in || !param || index < 0 || index >= ParamCount()) return;
    std::lock_guard<std::mutex> turn(in->turn);
    in->blockCurrent = false;
    if (index == kSettingsParam) {
        const char* text = *static_cast<f0r_param_string*>(param);
        in->values.settingsFile = text ? text : "";
        return;
    }
    const Frei0rParam& p = ParamAt(index);
    size_t i = size_t(index - 1);
    if (ParamType(p) == F0R_PARAM_STRING) {
        const char* text = *static_cast<f0r_param_string*>(param);
        in->values.strings[i] = text ? text : "";
    } else {
        in->values.numbers[i] = *static_cast<double*>(param);
    }
    // MLT, Kdenlive and GStreamer set every parameter, most of them to the
    // default they were told: only a value other than the default overrides
    // the settings file, so a look made in a dialog survives those hosts.
    in->values.set[i] = ParamType(p) == F0R_PARAM_STRING ? in->values.strings[i] != in->defaults.strings[i]
                                                          : in->values.numbers[i] != in->defaults.numbers[i];
}

void f0r_get_param_value(f0r_instance_t instance, f0r_param_t param, int index) {
    Instance* in = static_cast<Instance*>(instance);
    if (!in || !param || index < 0 || index >= ParamCount()) return;
    std::lock_guard<std::mutex> turn(in->turn);
    if (index == kSettingsParam) {
        in->stringOut = in->values.settingsFile;
        *static_cast<f0r_param_string*>(param) = const_cast<char*>(in->stringOut.c_str());
        return;
    }
    const Frei0rParam& p = ParamAt(index);
    size_t i = size_t(index - 1);
    if (ParamType(p) == F0R_PARAM_STRING) {
        in->stringOut = in->values.strings[i];
        *static_cast<f0r_param_string*>(param) = const_cast<char*>(in->stringOut.c_str());
    } else {
        *static_cast<double*>(param) = in->values.numbers[i];
    }
}

void f0r_update(f0r_instance_t instance, double, const uint32_t* inframe, uint32_t* outframe) {
    Instance* in = static_cast<Instance*>(instance);
    if (!in || !inframe || !outframe) return;
    std::lock_guard<std::mutex> turn(in->turn);
    if (Render(*in, inframe, outframe)) {
        in->reported.clear();
        return;
    }
    // The settings cannot be used (a missing or foreign settings file, a
    // choice that names none, a block the filter refuses): the picture passes
    // through unchanged until they can, and each new reason is told once.
    std::memcpy(outframe, inframe, size_t(in->width) * size_t(in->height) * 4);
    const std::string why = in->problem.empty() ? "the filter refuses these settings" : in->problem;
    if (why != in->reported) {
        std::fprintf(stderr, "%s: %s; passing frames through unchanged\n", Filter().name, why.c_str());
        in->reported = why;
    }
}

}  // extern "C"
