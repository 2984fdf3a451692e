// The painters of the main menu and the loading screen: one picture each.
#pragma once

#include "platform/render/picture.h"

namespace ts::scene::screens_art {

eng::PictureRef menu_sky();
eng::PictureRef menu_sun();
eng::PictureRef menu_sea();
eng::PictureRef menu_island();
eng::PictureRef cloud_a();
eng::PictureRef cloud_b();
eng::PictureRef cloud_c();
eng::PictureRef still_cloud();
eng::PictureRef logo_banner();
eng::PictureRef page();
eng::PictureRef ok_pill();
eng::PictureRef play_face();

eng::PictureRef loading_sky();
eng::PictureRef loading_sun();
eng::PictureRef loading_cloud();
eng::PictureRef loading_cloud2();
eng::PictureRef loading_sea();
eng::PictureRef loading_sand();

}  // namespace ts::scene::screens_art
