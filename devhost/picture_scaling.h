// Nearest-sample scaling of a picture into a rectangle of a bottom-up frame,
// as the development host's frame fetch draws clip frames.
#pragma once
#include "devhost/image_io.h"
#include "framework/host/host_records.h"

// Draws `picture` scaled to `rect` (frame coordinates, rows from the top);
// pixels of the rectangle outside the frame are left out.
void DrawPictureScaled(const Picture& picture, const FrameBuffer& frame, const HostRect& rect);
