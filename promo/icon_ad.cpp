/*
 * Builds an ad record from server text, checks it, and opens its store page on a tap. Parsing
 * accepts unsuitable values and leaves judgement to unusable_reason, which CallIcon consults again
 * at every tap, so callers need not check first.
 */
#include "promo/icon_ad.h"

#include "common/outbound_link.h"
#include "platform/log/log.h"
#include "platform/net/http.h"
#include "platform/net/records.h"
#include "platform/net/url.h"
#include "platform/scene/world.h"

namespace ts {

namespace {
constexpr std::string_view kStorePath = "/store/apps/details?id=";
constexpr std::size_t kMaxBundleLength = 255;

// Passes 1 to 255 characters. The ASCII ranges are spelled out, so the result does not depend on
// the locale.
bool package_name(std::string_view s) {
  if (s.empty() || s.size() > kMaxBundleLength) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
      return false;
  return true;
}
}  // namespace

IconAd IconAd::from_record(const eng::net::FlatRecord& r) {
  IconAd ad;
  ad.id = r.get_int("id", 0);
  ad.bundle_id = r.get_string("bundle_id");
  ad.image_url = r.get_string("image_url");
  ad.active = r.get_bool("active", false);
  ad.image_link = r.get_string("image_link");
  ad.hit_link = r.get_string("hit_link");
  return ad;
}

IconAd IconAd::CreateIconFromJSON(std::string_view text) {
  eng::net::FlatRecord r;
  std::string error;
  // The fresh record has an empty bundle_id, which package_name rejects, so unreadable text yields
  // an unusable ad.
  if (!eng::net::read_record(text, r, error)) return IconAd{};
  return from_record(r);
}

std::string IconAd::unusable_reason() const {
  if (!package_name(bundle_id)) return "its package name is not one";
  if (!eng::net::is_web_address(image_link)) return "its icon address is not a web address";
  if (!eng::net::is_web_address(hit_link)) return "its click address is not a web address";
  return {};
}

std::string IconAd::store_page(std::string_view store_web_address) const {
  // kStorePath brings its own leading slash: "host//" is cut to "host" before joining.
  std::string base(store_web_address);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + std::string(kStorePath) + eng::net::url_encode(bundle_id);
}

bool IconAd::CallIcon(eng::World& world, std::string_view store_web_address) const {
  if (!usable()) {
    world.log().warn("icon ads: record " + std::to_string(id) + " is not opened: " + unusable_reason());
    return false;
  }
  // The report goes out only once the grown-up has passed the gate: a tap the gate stops is
  // not a click. The world outlives every gate callback.
  eng::World* w = &world;
  // hit_link is copied into the callback, so the report does not need this record to exist when
  // the gate answers.
  return ask_to_open(world, store_page(store_web_address), [w, link = hit_link] {
    w->http().get(link, eng::net::BodyKind::Text).detach();
  });
}

}  // namespace ts
