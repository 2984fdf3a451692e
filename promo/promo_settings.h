// Where the promotion comes from, for this run: set by the hosts from their command line
// before the scene is built (tests set it too). Empty addresses mean no promotion.
#pragma once

#include <string>

namespace ts {

struct PromoSettings {
  std::string icon_list_url;  // the icon list's full address (ServerIconAD.fetchURL)
  std::string image_ad_url;   // the image-ad server, to which the panel's paths are appended
};

inline PromoSettings& promo_settings() {
  static PromoSettings s;
  return s;
}

}  // namespace ts
