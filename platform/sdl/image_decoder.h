// Decoding downloaded pictures with SDL_image, for the web client (platform/net/image.h).
#pragma once

namespace eng::sdl {

// Makes SDL_image the web client's image decoder (PNG, JPEG, BMP, WebP). Needs no SDL context;
// every Context installs it too.
void install_image_decoder();

}  // namespace eng::sdl
