// The download path's last step under random bytes: what a capped image body turns into. A
// picture comes out only with a sane size (1 to the side limit each way) and exactly its
// pixels; anything else is refused with a reason, never a crash. A picture that claims to be
// larger than a smaller limit is refused before any decoding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/http.h"
#include "platform/net/image.h"
#include "platform/sdl/image_decoder.h"

namespace {

void broken(const char* what) {
  std::fprintf(stderr, "image path broke its promise: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::sdl::install_image_decoder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > eng::net::kImageCap) return 0;  // the client cuts a longer body off before this
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  eng::net::ImageHeader header;
  std::string header_error;
  const bool header_ok = eng::net::read_image_header(bytes, header, header_error);
  if (!header_ok && header_error.empty()) broken("a refused header without a reason");

  std::string error;
  const auto tex = eng::net::decode_image(bytes, error);
  if (!tex) {
    if (error.empty()) broken("a refusal without a reason");
  } else {
    if (!header_ok) broken("a picture from bytes whose header was refused");
    if (tex->width < 1 || tex->height < 1 || tex->width > eng::net::kMaxImageSide ||
        tex->height > eng::net::kMaxImageSide)
      broken("a picture of an unsound size");
    if (tex->width != header.width || tex->height != header.height) broken("a picture of another size than its header");
    if (tex->rgba.size() != static_cast<std::size_t>(tex->width) * static_cast<std::size_t>(tex->height) * 4)
      broken("a picture whose pixels do not fill it");
  }
  // A smaller limit: a header over it is refused before the decoder sees the bytes.
  constexpr int kSmall = 16;
  if (header_ok && (header.width > kSmall || header.height > kSmall)) {
    std::string small_error;
    if (eng::net::decode_image(bytes, small_error, kSmall)) broken("a picture over the side limit");
    if (small_error.empty()) broken("a refusal over the side limit without a reason");
  }
  return 0;
}
