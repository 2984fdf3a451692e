// Drawn shapes rasterised once into RGBA pixels (straight alpha, rows top to bottom), with
// anti-aliased edges. The renderer uploads the result as a texture and scales it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/picture.h"

namespace eng::sdl {

inline constexpr float kShapePixelsPerUnit = 128;  // raster density of a shape at scale 1
inline constexpr int kShapeMaxSide = 1024;          // longest side of a shape raster, pixels

// Pixel size of the raster for a shape of w x h world units: the density above, capped so
// that the longer side fits kShapeMaxSide, keeping the aspect; at least 2 x 2.
void shape_raster_size(float w, float h, int& px_w, int& px_h);

// Triangles point up: apex at the top centre, base along the bottom.
std::vector<std::uint8_t> rasterise_shape(const Shape& shape, int px_w, int px_h);

}  // namespace eng::sdl

namespace eng::sdl {

// A white four-pointed sparkle with a round core, for sparkle particles.
std::vector<std::uint8_t> rasterise_sparkle(int px);

// A white eighth note (a round head, its stem and flag), for a song's particles.
std::vector<std::uint8_t> rasterise_note(int px);

}  // namespace eng::sdl
