// Downloaded image files into pixels. The size is read from the file's own header first and
// checked against a limit, so that a small file that claims a huge picture is refused before
// any pixels are allocated. The decoding itself belongs to the SDL layer, which installs it
// (platform/sdl/image_decoder.h); without a decoder every image is refused.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/picture.h"

namespace eng::net {

inline constexpr int kMaxImageSide = 2048;  // pixels, each side

enum class ImageFormat { Png, Jpeg, Bmp, Webp };

struct ImageHeader {
  ImageFormat format = ImageFormat::Png;
  int width = 0;
  int height = 0;
};

// Recognises the format (PNG, JPEG, BMP, WebP) by its signature and reads the picture's size; false (with `error`)
// for anything else or a header cut short.
bool read_image_header(std::string_view bytes, ImageHeader& out, std::string& error);
const char* format_name(ImageFormat f);

// Decodes a whole file of the format the header named into an RGBA texture of the header's
// size; null with `error` on failure. Called on the client's decoding thread.
using ImageDecoder = std::shared_ptr<Texture> (*)(std::string_view bytes, const ImageHeader& header,
                                                  std::string& error);
void set_image_decoder(ImageDecoder decoder);
bool has_image_decoder();

// Header, size limit, then the installed decoder.
std::shared_ptr<Texture> decode_image(std::string_view bytes, std::string& error, int max_side = kMaxImageSide);

}  // namespace eng::net
