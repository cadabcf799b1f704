// PNG in and out for the development host and the tests (stb).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture held top row first, pixel words 0xAARRGGBB.
struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// Reads an 8-bit RGB or RGBA PNG (RGB gets alpha 255). False on any error,
// told in plain words naming `shown` (the path as the user wrote it; the
// path itself when empty).
bool LoadPicture(const std::string& path, Picture* picture, std::string* error,
                 const std::string& shown = std::string());
// Writes an RGBA PNG, or a JPEG (quality 95, no alpha) when the path ends in
// .jpg or .jpeg. False on any error, an unknown extension included.
bool SavePicture(const std::string& path, const Picture& picture, std::string* error,
                 const std::string& shown = std::string());
