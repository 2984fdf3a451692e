// Downloaded pictures are decoded by the loader of the format their header names and by no
// other, whatever else the bytes might look like.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/net/image.h"
#include "platform/sdl/image_decoder.h"

namespace {

// A WebP container's header (8 x 5 by its extended header) with "<svg" where its size belongs:
// the vector loader, tried first by content, took it, and left a little memory behind on
// each one that it refused.
std::string webp_looking_like_a_drawing() {
  return std::string("RIFF<svgWEBPVP8X\x0a\0\0\x10\0\x07\0\0\0\x01\0\x05\0\0", 30);
}

TEST(ImageDecoder, BytesAreReadOnlyByTheLoaderOfTheirHeadersFormat) {
  eng::sdl::install_image_decoder();
  const std::string bytes = webp_looking_like_a_drawing();
  eng::net::ImageHeader h;
  std::string error;
  ASSERT_TRUE(eng::net::read_image_header(bytes, h, error)) << error;
  ASSERT_EQ(h.format, eng::net::ImageFormat::Webp);
  EXPECT_EQ(eng::net::decode_image(bytes, error), nullptr);
  std::string lower = error;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(lower.find("webp"), std::string::npos) << error;  // the WebP loader's refusal
}

}  // namespace
