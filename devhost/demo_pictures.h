// Synthetic test pictures of the demo clip.
#pragma once
#include <string>
#include <vector>

#include "devhost/image_io.h"

struct DemoPicture {
    std::string name;
    Picture picture;
};

// Colour bars at 75 % and 100 %, a luma ramp, a zone plate, skin-tone patches
// and a frame with one- and two-line dropout streaks.
std::vector<DemoPicture> MakeDemoPictures(int width, int height);
