// tvtool: native companion of the development host, used by the demo and the
// host tests. It renders with the portable core (the same code the plug-ins
// are built from), writes settings blocks and makes the demo pictures.
//
//   tvtool defaults FILTER OUT.bin
//   tvtool preset   FILTER INDEX OUT.bin      prints the preset's label
//   tvtool render   FILTER [--settings IN.bin] IN.png OUT.png
//   tvtool pictures OUTDIR [WIDTH HEIGHT]
//   tvtool pipl     FILTER OUT.bin            the keyframe description resource
//   tvtool mean     IN.png                    mean of R + G + B over the picture, times 1000
//   tvtool check    FILTER BLOCK.bin          exit 2 with a message unless the block can be the filter's
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devhost/demo_pictures.h"
#include "framework/registry/filter_registry.h"
#include "devhost/image_io.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"

namespace {

// Prints the synopsis and returns 2, so each command can return it directly as the exit status for
// bad arguments.
int Usage() {
    std::fprintf(stderr,
                 "usage: tvtool defaults FILTER OUT.bin\n"
                 "       tvtool preset FILTER INDEX OUT.bin\n"
                 "       tvtool render FILTER [--settings IN.bin] IN.png OUT.png\n"
                 "       tvtool pictures OUTDIR [WIDTH HEIGHT]\n"
                 "       tvtool pipl FILTER OUT.bin\n"
                 "       tvtool mean IN.png\n"
                 "       tvtool check FILTER BLOCK.bin\n");
    return 2;
}

// The result is the stream state after the write, so a path that cannot be opened answers false;
// an empty vector writes an empty file.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Takes the whole file; an empty file gives an empty vector and still answers true.
bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Reports an unknown name itself, so callers only return 2 on null.
const RegisteredFilter* Filter(const char* name) {
    const RegisteredFilter* f = FindFilter(name);
    if (!f) std::fprintf(stderr, "tvtool: unknown filter %s\n", name);
    return f;
}

int Defaults(int argc, char** argv) {
    if (argc != 4) return Usage();
    const RegisteredFilter* f = Filter(argv[2]);
    if (!f) return 2;
    memory_host::Install();
    // The block is zero-filled at the filter's settings size before setDefaults fills it.
    std::vector<uint8_t> block(size_t(f->definition->settingsSize));
    f->definition->setDefaults(block.data());
    return WriteBytes(argv[3], block) ? 0 : 2;
}

int Preset(int argc, char** argv) {
    if (argc != 5) return Usage();
    const RegisteredFilter* f = Filter(argv[2]);
    if (!f) return 2;
    memory_host::Install();
    std::vector<uint8_t> block;
    std::string label;
    // Exits 1, not 2, when the filter has no demo presets or refuses the index; atoi reads a
    // non-numeric index as 0.
    if (!f->demoSettings || !f->demoSettings(std::atoi(argv[3]), &block, &label)) return 1;
    std::printf("%s\n", label.c_str());
    return WriteBytes(argv[4], block) ? 0 : 2;
}

int Render(int argc, char** argv) {
    // Drops the program name and "render", so args[0] is the filter.
    std::vector<std::string> args(argv + 2, argv + argc);
    if (args.empty()) return Usage();
    const RegisteredFilter* f = Filter(args[0].c_str());
    if (!f) return 2;
    std::vector<uint8_t> settings;
    bool hasSettings = false;
    std::vector<std::string> files;
    // A later --settings replaces an earlier one; a --settings with nothing after it falls through
    // and counts as a file name.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--settings" && i + 1 < args.size()) {
            if (!ReadBytes(args[++i], &settings)) return 2;
            hasSettings = true;
        } else {
            files.push_back(args[i]);
        }
    }
    // Exactly two names remain: the input picture, then the output.
    if (files.size() != 2) return Usage();
    Picture in;
    std::string error;
    if (!LoadPicture(files[0], &in, &error)) {
        std::fprintf(stderr, "tvtool: %s\n", error.c_str());
        return 2;
    }
    memory_host::Install();
    std::vector<uint32_t> src(in.pixels.size() + 1), dst(in.pixels.size() + 1);
    // Pictures are stored top row first and frames bottom row first, so picture row y goes to
    // frame row height-1-y; at 486 rows, row 0 lands in row 485.
    for (int32_t y = 0; y < in.height; ++y)  // bottom row first
        std::memcpy(&src[size_t(in.height - 1 - y) * in.width], &in.pixels[size_t(y) * in.width],
                    size_t(in.width) * 4);
    // right and bottom are the size from a zero origin; rows are 4 bytes a pixel with no padding,
    // matching the copies.
    FrameBuffer sf{}, df{};
    sf.right = df.right = in.width;
    sf.bottom = df.bottom = in.height;
    sf.rowBytes = df.rowBytes = 4 * in.width;
    sf.pixels = src.data();
    df.pixels = dst.data();
    FrameBuffer *sp = &sf, *dp = &df;
    HostFilterRecord record{};
    // The handle is null unless --settings was given.
    record.settingsHandle = hasSettings ? memory_host::MakeBlock(settings) : nullptr;
    record.sourceFrame = &sp;
    record.destinationFrame = &dp;
    record.recordVersion = 5;
    // A filter failure exits 3, apart from the 2 of usage and I/O errors.
    if (ExecuteFilter(*f->definition, record) != 0) {
        std::fprintf(stderr, "tvtool: the filter answered 1\n");
        return 3;
    }
    // Copying the input gives the output its size and pixel count; the rows are then flipped back
    // to top first.
    Picture out = in;
    for (int32_t y = 0; y < in.height; ++y)
        std::memcpy(&out.pixels[size_t(y) * in.width], &dst[size_t(in.height - 1 - y) * in.width],
                    size_t(in.width) * 4);
    if (!SavePicture(files[1], out, &error)) {
        std::fprintf(stderr, "tvtool: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

int Pipl(int argc, char** argv) {
    if (argc != 4) return Usage();
    const RegisteredFilter* f = Filter(argv[2]);
    // A filter without keyframe spans exits 2 without a message.
    if (!f || !f->keyframeSpans) return 2;
    return WriteBytes(argv[3], BuildPipl(f->definition->name, f->keyframeSpans, f->keyframeSpanCount)) ? 0 : 2;
}

int Mean(int argc, char** argv) {
    if (argc != 3) return Usage();
    Picture p;
    std::string error;
    // An empty picture is refused, so the division below never divides by zero.
    if (!LoadPicture(argv[2], &p, &error) || p.pixels.empty()) {
        std::fprintf(stderr, "tvtool: %s\n", error.c_str());
        return 2;
    }
    uint64_t sum = 0;
    // Alpha is ignored and the sum is 64-bit; one white (765) and one black pixel give 765 * 1000
    // / 2 = 382500, divided as integers.
    for (uint32_t px : p.pixels) sum += ((px >> 16) & 255) + ((px >> 8) & 255) + (px & 255);
    std::printf("%llu\n", static_cast<unsigned long long>(sum * 1000 / p.pixels.size()));
    return 0;
}

// Whether a settings file can hold this filter's block, by its size and
// version word: the host commands refuse another filter's block (which the
// plug-in might take for its own) before the plug-in sees it.
int Check(int argc, char** argv) {
    if (argc != 4) return Usage();
    const RegisteredFilter* f = Filter(argv[2]);
    if (!f) return 2;
    std::vector<uint8_t> bytes;
    if (!ReadBytes(argv[3], &bytes)) {
        std::fprintf(stderr, "tarvella: cannot read the settings %s\n", argv[3]);
        return 2;
    }
    const FilterDefinition& d = *f->definition;
    // An acceptable block exits 0 silently; otherwise the message gives its size and version word
    // next to the filter's own.
    if (CouldBeFilterBlock(d, bytes.data(), bytes.size())) return 0;
    std::string what = std::to_string(bytes.size()) + " bytes";
    // The version word is the first four bytes in host byte order, copied out rather than read
    // through a cast; shorter files report only their size.
    if (bytes.size() >= 4) {
        int32_t word;
        std::memcpy(&word, bytes.data(), 4);
        what += ", version word " + std::to_string(word);
    }
    std::fprintf(stderr,
                 "tarvella: %s is not a \"%s\" settings block (%s; its blocks are %d bytes, version %d); "
                 "--raw-block hands it to the plug-in as it is\n",
                 argv[3], d.name, what.c_str(), d.settingsSize, d.version);
    return 2;
}

int Pictures(int argc, char** argv) {
    if (argc != 3 && argc != 5) return Usage();
    // Without a size the pictures are 720 x 486; atoi reads non-numbers as 0, which the 16-pixel
    // minimum then refuses.
    int w = argc == 5 ? std::atoi(argv[3]) : 720, h = argc == 5 ? std::atoi(argv[4]) : 486;
    if (w < 16 || h < 16) return Usage();
    // Each picture is saved as OUTDIR/NAME.png and its name printed; the first failed save stops
    // the run, leaving the earlier files written.
    for (const DemoPicture& p : MakeDemoPictures(w, h)) {
        std::string error;
        if (!SavePicture(std::string(argv[2]) + "/" + p.name + ".png", p.picture, &error)) {
            std::fprintf(stderr, "tvtool: %s\n", error.c_str());
            return 2;
        }
        std::printf("%s\n", p.name.c_str());
    }
    return 0;
}

}  // namespace

// Each command checks its own argument count; an unknown or missing command prints usage and exits
// 2.
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string c = argv[1];
    if (c == "defaults") return Defaults(argc, argv);
    if (c == "preset") return Preset(argc, argv);
    if (c == "render") return Render(argc, argv);
    if (c == "pictures") return Pictures(argc, argv);
    if (c == "pipl") return Pipl(argc, argv);
    if (c == "mean") return Mean(argc, argv);
    if (c == "check") return Check(argc, argv);
    return Usage();
}
