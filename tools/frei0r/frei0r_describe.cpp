// Writes Kdenlive's effect description of each Tarvella frei0r plug-in in a
// folder: FOLDER/tarvella_*.so -> OUT/frei0r_tarvella_*.xml. Each plug-in
// describes itself (tarvella_kdenlive_effect), so this only collects.
//
//   tv_kdenlive_effects FREI0R_FOLDER OUT_FOLDER
#include <dirent.h>
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tv_kdenlive_effects FREI0R_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1], out = argv[2];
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
        std::fprintf(stderr, "tv_kdenlive_effects: no tarvella_*.so in %s\n", folder.c_str());
        return 2;
    }
    for (const std::string& n : names) {
        void* module = dlopen((folder + "/" + n).c_str(), RTLD_NOW | RTLD_LOCAL);
        auto describe = module ? reinterpret_cast<const char* (*)()>(dlsym(module, "tarvella_kdenlive_effect"))
                               : nullptr;
        if (!describe) {
            std::fprintf(stderr, "tv_kdenlive_effects: %s has no effect description\n", n.c_str());
            return 2;
        }
        std::string path = out + "/frei0r_" + n.substr(0, n.size() - 3) + ".xml";
        FILE* f = std::fopen(path.c_str(), "wb");
        const std::string text = describe();
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "tv_kdenlive_effects: cannot write %s\n", path.c_str());
            return 2;
        }
        dlclose(module);
    }
    return 0;
}
