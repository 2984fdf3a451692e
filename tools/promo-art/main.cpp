// promo-art: paints the sample promotion content (content/promo/) with the game's own painter:
// three app icons and the image panel's picture, written as PNG files.
//
//   promo-art OUT_DIR
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "scene/art.h"

namespace {

using ts::art::Painter;
using ts::art::rgb;

// Writes the most significant byte first, the order PNG uses for lengths, sizes and checksums,
// whatever the machine's own order: 256 is appended as 00 00 01 00.
void put32(std::string& s, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Appends length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data, so those two are joined in `body` first. `type` must point to at least
// four characters, as exactly four are read.
void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  put32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Expects `rgba` to hold width * height * 4 bytes, top row first. False means that compression
// failed, before the file is touched, or that the stream failed.
bool write_png(const std::filesystem::path& path, const eng::Texture& t) {
  std::string raw;
  const std::size_t row = static_cast<std::size_t>(t.width) * 4;
  for (int y = 0; y < t.height; ++y) {
    // Each PNG row starts with a filter byte, and 0 means unfiltered. Without it a decoder would
    // take the first red value for the filter. A row of 256 pixels thus takes 1 + 1024 bytes.
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(t.rgba.data()) + static_cast<std::size_t>(y) * row, row);
  }
  // The worst case, so the buffer is large enough for incompressible data. compress2 reads `size`
  // as the capacity and writes the real length back, hence the resize afterwards.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(size);
  std::string header;
  put32(header, static_cast<std::uint32_t>(t.width));
  put32(header, static_cast<std::uint32_t>(t.height));
  // Eight bits a channel, RGBA, the standard compression and filtering, no interlacing. The length
  // 5 is given because the zero bytes would otherwise end the string early.
  header += std::string("\x08\x06\x00\x00\x00", 5);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << png;
  // A failed open leaves the stream in a failed state, so this one test reports that too.
  return static_cast<bool>(f);
}

// A tile of the icons' shape: a rounded square with a soft gradient, as the game's buttons.
Painter tile(eng::Color top, eng::Color bottom) {
  // Coordinates are centred on the canvas with y growing upwards, as in all the pictures here: 1.6
  // units span -0.8 to 0.8, so a square reaching 0.78 nearly fills them.
  Painter p(1.6f, 1.6f, 160);
  p.outlined_round_rect(-0.78f, -0.78f, 0.78f, 0.78f, 0.3f, Painter::Fill(top, bottom), ts::art::darker(bottom, 0.3f), 0.05f);
  return p;
}

Painter fish_icon() {
  Painter p = tile(rgb(120, 210, 255), rgb(40, 120, 220));
  p.outlined_ellipse(-0.05f, 0, 0.42f, 0.28f, Painter::Fill(rgb(255, 190, 60), rgb(255, 130, 40)), rgb(200, 90, 20), 0.03f);
  // Points are x, y pairs. The tip at x = 0.3 lies inside the body, which ends at -0.05 + 0.42 =
  // 0.37, so no gap shows between body and tail.
  const float tail[] = {0.3f, 0, 0.62f, 0.25f, 0.62f, -0.25f};
  p.polygon(tail, rgb(255, 150, 50));
  p.circle(-0.25f, 0.07f, 0.07f, rgb(255, 255, 255));
  // Painted after the white of the eye, which would otherwise cover it, and 0.02 further left, so
  // that the fish looks the way it swims.
  p.circle(-0.27f, 0.07f, 0.035f, rgb(30, 30, 60));
  p.circle(-0.45f, 0.45f, 0.06f, rgb(230, 250, 255));
  p.circle(-0.55f, 0.3f, 0.04f, rgb(230, 250, 255));
  return p;
}

Painter boat_icon() {
  Painter p = tile(rgb(255, 240, 180), rgb(120, 200, 240));
  p.rect(-0.76f, -0.76f, 0.76f, -0.3f, Painter::Fill(rgb(70, 160, 230), rgb(30, 100, 200)));
  // The keel at -0.45 is below the water's top at -0.3, and the hull is painted after the water,
  // so it stays visible in front.
  const float hull[] = {-0.5f, -0.2f, 0.5f, -0.2f, 0.35f, -0.45f, -0.35f, -0.45f};
  p.polygon(hull, rgb(220, 80, 70));
  p.line(0, -0.2f, 0, 0.55f, 0.05f, rgb(120, 80, 50));
  const float sail[] = {0.03f, 0.5f, 0.4f, -0.12f, 0.03f, -0.12f};
  p.polygon(sail, rgb(255, 255, 255));
  p.circle(-0.45f, 0.45f, 0.15f, rgb(255, 200, 40));
  return p;
}

Painter shell_icon() {
  Painter p = tile(rgb(255, 220, 235), rgb(255, 150, 190));
  p.outlined_circle(0, -0.05f, 0.45f, Painter::Fill(rgb(255, 235, 210), rgb(250, 190, 150)), rgb(210, 130, 100), 0.04f);
  // Five ribs fan out from the hinge to a circle of radius 0.4 about the shell's centre, just
  // inside its 0.45 edge. The angle is measured from straight up, so sine gives x: i = 0 ends at
  // (0, 0.35), i = 2 at about (0.31, 0.20).
  for (int i = -2; i <= 2; ++i) {
    const float a = static_cast<float>(i) * 0.45f;
    p.line(0, -0.45f, 0.4f * std::sin(a), -0.05f + 0.4f * std::cos(a), 0.035f, rgb(220, 140, 110));
  }
  // Painted last to cover the point (0, -0.45) where the ribs meet.
  p.round_rect(-0.15f, -0.55f, 0.15f, -0.4f, 0.05f, rgb(240, 170, 140));
  return p;
}

Painter panel_picture() {
  Painter p(8.4f, 5.6f, 100);
  // Painted from back to front: the sky fills the whole canvas, and the sea then covers its lower
  // part up to y = -0.9.
  p.rect(-4.2f, -2.8f, 4.2f, 2.8f, Painter::Fill(rgb(140, 215, 255), rgb(255, 245, 200)));
  p.circle(3, 1.8f, 0.6f, rgb(255, 210, 60));
  p.rect(-4.2f, -2.8f, 4.2f, -0.9f, Painter::Fill(rgb(60, 150, 230), rgb(20, 90, 190)));
  // The sand reaches down to -3.3, past the canvas edge at -2.8, so only its upper part is seen.
  p.ellipse(-2.2f, -2.6f, 2.4f, 0.7f, rgb(245, 220, 150));
  p.outlined_ellipse(1.6f, -1.7f, 0.9f, 0.55f, Painter::Fill(rgb(255, 190, 60), rgb(255, 130, 40)), rgb(200, 90, 20), 0.06f);
  const float tail[] = {2.3f, -1.7f, 3.0f, -1.2f, 3.0f, -2.2f};
  p.polygon(tail, rgb(255, 150, 50));
  p.circle(1.1f, -1.55f, 0.14f, rgb(255, 255, 255));
  p.circle(1.07f, -1.55f, 0.07f, rgb(30, 30, 60));
  p.round_rect(-3.6f, 0.6f, -0.4f, 2.2f, 0.4f, rgb(255, 255, 255, 220));
  p.circle(-2.0f, 1.4f, 0.45f, rgb(255, 120, 150));
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: promo-art OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Opening an output stream does not create missing folders, so both exist before the first
  // write. Folders already there are no error.
  std::filesystem::create_directories(out / "icons");
  std::filesystem::create_directories(out / "image-ad");
  // All four pictures are painted before the first is written. Each name is a path under OUT_DIR,
  // and its folder must be among those created above.
  const std::pair<const char*, Painter> pictures[] = {
      {"icons/fish.png", fish_icon()},
      {"icons/boat.png", boat_icon()},
      {"icons/shell.png", shell_icon()},
      {"image-ad/1.png", panel_picture()},
  };
  for (const auto& [name, painter] : pictures) {
    auto tex = painter.texture();
    // The result is dropped: the call is made for its effect on the texture, before write_png
    // reads `rgba` directly.
    tex->pixels();
    if (!write_png(out / name, *tex)) {
      std::cerr << "promo-art: cannot write " << name << "\n";
      return 1;
    }
    std::cout << "wrote " << (out / name).string() << "\n";
  }
  return 0;
}
