/*
 * Works out what an image file is and how large its picture is from its leading bytes, then lets
 * an installed function turn it into pixels. decode_image is the full path: read_image_header
 * picks a format by signature, the branch for that format finds width and height, and size_ok
 * turns away impossible sizes before they are stored. The decoder runs after the side limit, and
 * its result is compared with the header. The decoder pointer is the only shared state, and it is
 * atomic so that one thread may install it while another decodes.
 */
#include "platform/net/image.h"

#include <atomic>
#include <cstdint>

namespace eng::net {

namespace {

std::atomic<ImageDecoder> g_decoder{nullptr};

// Big-endian, so bytes 01 40 give 320. The casts through unsigned char keep a signed char such as
// 0xFF from widening to 0xFFFFFFFF. Nothing here or in the readers below checks bounds; callers
// test the length first.
std::uint32_t be16(std::string_view b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
         static_cast<unsigned char>(b[at + 1]);
}
std::uint32_t be32(std::string_view b, std::size_t at) { return (be16(b, at) << 16) | be16(b, at + 2); }
std::uint32_t le16(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}
std::uint32_t le24(std::string_view b, std::size_t at) {
  return le16(b, at) | (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16);
}
std::uint32_t le32(std::string_view b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

bool starts(std::string_view b, std::string_view sig) { return b.substr(0, sig.size()) == sig; }

// Sizes arrive as 64-bit values so that a 32-bit field above INT_MAX is refused as too large
// instead of wrapping to a negative int.
bool size_ok(std::int64_t w, std::int64_t h, ImageHeader& out, std::string& error) {
  if (w <= 0 || h <= 0 || w > 1'000'000 || h > 1'000'000) {
    error = "the picture's size is not valid";
    return false;
  }
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  return true;
}

// The frame size is in the first start-of-frame segment; segments before it are skipped.
bool jpeg_size(std::string_view b, ImageHeader& out, std::string& error) {
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[i]) != 0xFF) break;
    const unsigned marker = static_cast<unsigned char>(b[i + 1]);
    // Only one byte is skipped, because the second 0xFF may itself begin the marker.
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone with no length field, so reading one would misplace every later
    // segment.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    const std::uint32_t len = be16(b, i + 2);
    // The length counts its own two bytes, so less than 2 is malformed. With i = 2 and len = 16
    // the next marker is at 20.
    if (len < 2) break;
    // C4, C8 and CC lie within the range but do not start a frame.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // Height is at i + 5 and width at i + 7, after the length and one precision byte, so nine
      // bytes must be present.
      if (i + 9 > b.size()) break;
      return size_ok(be16(b, i + 7), be16(b, i + 5), out, error);
    }
    if (marker == 0xD9 || marker == 0xDA) break;  // end of image, or scan data before any frame
    i += 2 + len;
  }
  error = "the JPEG header is cut short or has no frame";
  return false;
}

bool webp_size(std::string_view b, ImageHeader& out, std::string& error) {
  const std::string_view chunk = b.substr(12, 4);
  // Both sides are stored less one in 24 bits: a stored 1023 means 1024 pixels.
  if (chunk == "VP8X" && b.size() >= 30) return size_ok(le24(b, 24) + 1, le24(b, 27) + 1, out, error);
  if (chunk == "VP8L" && b.size() >= 25 && static_cast<unsigned char>(b[20]) == 0x2F) {
    // Two 14-bit fields, each less one, width in the low bits: 4x3 is stored as 3 | (2 << 14).
    const std::uint32_t bits = le32(b, 21);
    return size_ok((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1, out, error);
  }
  // Here the sizes are stored as they are; the mask removes the two scaling bits above them.
  if (chunk == "VP8 " && b.size() >= 30) return size_ok(le16(b, 26) & 0x3FFF, le16(b, 28) & 0x3FFF, out, error);
  error = "the WebP header is cut short or of an unknown kind";
  return false;
}

}  // namespace

const char* format_name(ImageFormat f) {
  switch (f) {
    case ImageFormat::Png: return "PNG";
    case ImageFormat::Jpeg: return "JPG";
    case ImageFormat::Bmp: return "BMP";
    case ImageFormat::Webp: return "WEBP";
  }
  return "PNG";
}

bool read_image_header(std::string_view b, ImageHeader& out, std::string& error) {
  if (starts(b, "\x89PNG\r\n\x1a\n")) {
    out.format = ImageFormat::Png;
    // The length test comes first because substr throws when its start is past the end.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") {
      error = "the PNG header is cut short";
      return false;
    }
    return size_ok(be32(b, 16), be32(b, 20), out, error);
  }
  if (starts(b, "\xFF\xD8\xFF")) {
    out.format = ImageFormat::Jpeg;
    return jpeg_size(b, out, error);
  }
  if (starts(b, "BM")) {
    out.format = ImageFormat::Bmp;
    if (b.size() < 26) {
      error = "the BMP header is cut short";
      return false;
    }
    if (le32(b, 14) == 12) return size_ok(le16(b, 18), le16(b, 20), out, error);  // the old core header
    // Bottom-up bitmaps have a positive height, top-down ones a negative one.
    const auto h = static_cast<std::int32_t>(le32(b, 22));
    // Negating in 64 bits keeps the lowest 32-bit value from overflowing; it becomes 2147483648,
    // which size_ok refuses.
    return size_ok(static_cast<std::int32_t>(le32(b, 18)), h < 0 ? -static_cast<std::int64_t>(h) : h, out, error);
  }
  // Sixteen bytes also cover the chunk name that webp_size reads at 12.
  if (starts(b, "RIFF") && b.size() >= 16 && b.substr(8, 4) == "WEBP") {
    out.format = ImageFormat::Webp;
    return webp_size(b, out, error);
  }
  error = "not an image";
  return false;
}

void set_image_decoder(ImageDecoder decoder) { g_decoder.store(decoder); }
bool has_image_decoder() { return g_decoder.load() != nullptr; }

std::shared_ptr<Texture> decode_image(std::string_view bytes, std::string& error, int max_side) {
  ImageHeader h;
  if (!read_image_header(bytes, h, error)) return nullptr;
  if (h.width > max_side || h.height > max_side) {
    error = "the picture is " + std::to_string(h.width) + "x" + std::to_string(h.height) + ", more than " +
            std::to_string(max_side) + " pixels a side";
    return nullptr;
  }
  // Loaded once, so the pointer tested is the one called even if another is installed meanwhile.
  const ImageDecoder decode = g_decoder.load();
  if (!decode) {
    error = "no image decoder";
    return nullptr;
  }
  std::shared_ptr<Texture> tex = decode(bytes, h, error);
  // Four values per pixel: a 100x50 picture must hold 20000.
  if (tex && (tex->width != h.width || tex->height != h.height ||
              tex->rgba.size() != static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height) * 4)) {
    error = "the picture did not match its header";
    return nullptr;
  }
  if (!tex && error.empty()) error = "the picture could not be decoded";
  return tex;
}

}  // namespace eng::net
