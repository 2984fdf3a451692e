// House ads: the maker's own ad server, over the game's web client. Per load, two requests:
//
//   GET {server}/ads/{format}.json?unit=ID&child_directed=1&under_age=1&max_rating=G&npa=1
//       {"fill": true, "image": "http://.../banner.png", "title": "...", "text": "...",
//        "cta": "...", "advertiser": "...", "link": "https://..."}
//   GET the "image" address (a picture, size-checked by the web client)
//
// {format} is banner, interstitial, rewarded, rewarded_interstitial, app_open or native. The
// request tags travel as query values; nothing that identifies the device or the child does.
// Offline, a server error, an answer that is not such a record, "fill": false (or status 204)
// and a picture that does not come all become a failed load with a short reason. Every field
// of the answer is untrusted: texts are cut to a few dozen characters, the picture and link
// addresses must be web addresses (the link still goes through the game's parental gate).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ads/drawn_network.h"

namespace eng {
class World;
}

namespace eng::ads {

class HouseSource : public AdSource {
 public:
  static constexpr std::size_t kMaxText = 80;  // bytes of a title, text or button label kept

  // `server`: the ad server's address ("http://127.0.0.1:8080"); empty: every load fails.
  HouseSource(World& world, std::string server);
  ~HouseSource() override;

  void start(std::function<void()> done) override;
  void fetch(Format format, const std::string& unit_id, const AdRequest& request,
             std::function<void(Fill)> done) override;

  // Loads still waiting for an answer (tests, the runner's settle).
  std::size_t in_flight() const { return pending_.size(); }

  struct Load;

 private:
  void finish(int id, Fill fill);

  World& world_;
  std::string server_;
  std::map<int, std::shared_ptr<Load>> pending_;
  int next_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Puts a drawn ad network over house ads from `server` into the world (before the scene is
// built, so that the scene's ad drawing finds it).
void use_house_ads(World& world, std::string server);

}  // namespace eng::ads
