/*
 * Converts between PNG or JPEG files and Picture, with stb doing the decoding and encoding.
 * LoadPicture asks stb for four channels and packs each RGBA byte quad into one 0xAARRGGBB word.
 * SavePicture unpacks the words back into RGBA bytes and picks the encoder from the path's
 * extension. Errors come back through the error string, worded by PlainReason and naming the shown
 * path.
 */
#include "image_io.h"

#include <cctype>

// stb is third-party code: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// Only the text side is lowered, so `end` must be given in lower case: "photo.JPG" matches ".jpg",
// but an `end` of ".JPG" would never match.
bool EndsWith(const std::string& text, const char* end) {
    std::string e(end);
    if (text.size() < e.size()) return false;
    for (size_t i = 0; i < e.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - e.size() + i])) != e[i]) return false;
    return true;
}

// stb's short failure codes in words a user understands.
std::string PlainReason(const char* reason) {
    // A null reason becomes empty and falls through to the generic damaged-file message.
    std::string r = reason ? reason : "";
    if (r == "can't fopen") return "no such file, or it cannot be opened";
    if (r == "too large" || r == "outofmem") return "the picture is too large";
    if (r == "unknown image type" || r == "bad png sig" || r == "not PNG")
        return "not a PNG picture";
    return "not a readable PNG picture (damaged or cut short)";
}

}  // namespace

bool LoadPicture(const std::string& path, Picture* picture, std::string* error, const std::string& shown) {
    const std::string& name = shown.empty() ? path : shown;
    int w = 0, h = 0, channels = 0;
    // Requesting 4 channels makes stb expand RGB or grey input to RGBA, so the loop below can step
    // 4 bytes per pixel whatever the file held.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        *error = "cannot read " + name + ": " + PlainReason(stbi_failure_reason());
        return false;
    }
    picture->width = w;
    picture->height = h;
    picture->pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < picture->pixels.size(); ++i) {
        const unsigned char* p = data + 4 * i;
        // For example, bytes R=0x11, G=0x22, B=0x33, A=0xFF become the word 0xFF112233.
        picture->pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(data);
    return true;
}

bool SavePicture(const std::string& path, const Picture& picture, std::string* error, const std::string& shown) {
    const std::string& name = shown.empty() ? path : shown;
    const bool jpeg = EndsWith(path, ".jpg") || EndsWith(path, ".jpeg");
    if (!jpeg && !EndsWith(path, ".png")) {
        *error = "cannot write " + name + ": pictures are written as .png or .jpg";
        return false;
    }
    // This is the inverse of LoadPicture's packing: red sits in bits 16-23 and alpha in the top
    // byte.
    std::vector<unsigned char> rgba(picture.pixels.size() * 4);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        uint32_t p = picture.pixels[i];
        rgba[4 * i] = uint8_t(p >> 16);
        rgba[4 * i + 1] = uint8_t(p >> 8);
        rgba[4 * i + 2] = uint8_t(p);
        rgba[4 * i + 3] = uint8_t(p >> 24);
    }
    const int written = jpeg ? stbi_write_jpg(path.c_str(), picture.width, picture.height, 4, rgba.data(), 95)
                             : stbi_write_png(path.c_str(), picture.width, picture.height, 4, rgba.data(),
                                              picture.width * 4);
    // stb's writers only return 0 on failure, so only a general hint about the folder can be
    // given.
    if (!written) {
        *error = "cannot write " + name + " (is its folder there and writable?)";
        return false;
    }
    return true;
}
