// One icon ad of the maker's list: what the server said about an advertised app, and the icon
// downloaded for it. Everything from the server is untrusted: a record whose package name or
// addresses do not pass `usable()` is kept in the list but never shown or opened.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/picture.h"

namespace eng {
class World;
namespace net {
class FlatRecord;
}
}  // namespace eng

namespace ts {

struct IconAd {
  // From the server.
  int id = 0;
  std::string bundle_id;   // the advertised app's package name
  std::string image_url;   // carried along, not used
  bool active = false;     // only active records are shown
  std::string image_link;  // the icon's address
  std::string hit_link;    // requested once for each click that passed the parental gate
  // On the device.
  std::shared_ptr<eng::Texture> myTexture;  // the downloaded icon
  bool ready = false;                       // spriteRunTime is made; the record may be shown
  eng::PictureRef spriteRunTime;

  // Parses one JSON object by member name; members it lacks (or that are of another kind)
  // keep their defaults. Text that is not a JSON object gives a record of defaults.
  static IconAd CreateIconFromJSON(std::string_view text);
  static IconAd from_record(const eng::net::FlatRecord& r);

  // Why this record may not be shown or opened; empty when it may. The package name is letters,
  // digits, "_" and "." only; the icon and click addresses are http or https.
  std::string unusable_reason() const;
  bool usable() const { return unusable_reason().empty(); }

  // The store page for `bundle_id` under the store's web address.
  std::string store_page(std::string_view store_web_address) const;

  // The tap: asks the parental gate to open the store page; once the grown-up has passed it,
  // sends the click report to `hit_link` (nobody waits for its answer). Does nothing for an
  // unusable record. True when the gate is asking.
  bool CallIcon(eng::World& world, std::string_view store_web_address) const;
};

}  // namespace ts
