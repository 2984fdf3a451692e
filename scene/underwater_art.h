// The underwater world's painters: one picture each, drawn at the size the layout lays it at.
#pragma once

#include "platform/render/picture.h"

namespace ts::scene::underwater_art {

eng::PictureRef water();
eng::PictureRef rays();
eng::PictureRef seabed();
eng::PictureRef rock1();
eng::PictureRef rock2();
eng::PictureRef rock3();
eng::PictureRef big_rock();
eng::PictureRef seaweed1();
eng::PictureRef seaweed2();
eng::PictureRef seaweed3();
eng::PictureRef coral1();
eng::PictureRef coral2();
eng::PictureRef chest();
eng::PictureRef turtle();  // swims to the left
// The open roster's close tab: a handle on the card's top edge with a chevron pointing down.
eng::PictureRef close_tab();
eng::PictureRef close_chevron();

}  // namespace ts::scene::underwater_art
