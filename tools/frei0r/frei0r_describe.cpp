// What the Tarvella frei0r plug-ins tell about themselves (each describes
// itself; this only collects):
//
//   tv_frei0r_describe kdenlive FREI0R_FOLDER OUT_FOLDER
//       Kdenlive's effect description of each tarvella_*.so, as
//       OUT_FOLDER/frei0r_tarvella_*.xml
//   tv_frei0r_describe parameters PLUGIN.so
//       the plug-in's parameters: names, ranges in the controls' units, defaults
#include <dirent.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* Describe(const std::string& path, const char* what) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto describe = module ? reinterpret_cast<const char* (*)()>(dlsym(module, what)) : nullptr;
    return describe ? describe() : nullptr;  // the module stays loaded: the text lives in it
}

int Kdenlive(const std::string& folder, const std::string& out) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string n = e->d_name;
            if (n.rfind("tarvella_", 0) == 0 && n.size() > 3 && n.compare(n.size() - 3, 3, ".so") == 0)
                names.push_back(n);
        }
        closedir(dir);
    }
    if (names.empty()) {
        std::fprintf(stderr, "tv_frei0r_describe: no tarvella_*.so in %s\n", folder.c_str());
        return 2;
    }
    for (const std::string& n : names) {
        const char* text = Describe(folder + "/" + n, "tarvella_kdenlive_effect");
        if (!text) {
            std::fprintf(stderr, "tv_frei0r_describe: %s has no effect description\n", n.c_str());
            return 2;
        }
        std::string path = out + "/frei0r_" + n.substr(0, n.size() - 3) + ".xml";
        FILE* f = std::fopen(path.c_str(), "wb");
        const size_t size = std::strlen(text);
        if (!f || std::fwrite(text, 1, size, f) != size || std::fclose(f) != 0) {
            std::fprintf(stderr, "tv_frei0r_describe: cannot write %s\n", path.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "kdenlive") return Kdenlive(argv[2], argv[3]);
    if (argc == 3 && std::string(argv[1]) == "parameters") {
        const char* table = Describe(argv[2], "tarvella_parameter_table");
        if (!table) {
            std::fprintf(stderr, "tv_frei0r_describe: %s describes no parameters\n", argv[2]);
            return 2;
        }
        std::fputs(table, stdout);
        return 0;
    }
    std::fprintf(stderr, "usage: tv_frei0r_describe kdenlive FREI0R_FOLDER OUT_FOLDER\n"
                         "       tv_frei0r_describe parameters PLUGIN.so\n");
    return 2;
}
