// The icon-ad manager, one per run. Its scene object carries the icon-ad canvas, which the main
// menu shows and hides through the canvas's enabled flag.
//
// When it wakes it fetches the maker's icon list from `fetchURL` (an empty address: no
// promotion, nothing is asked for), once per run:
//   offline        waits `waitTime` seconds of game time (1, 2, ... 10, 10, ...) and looks again;
//   a failure      (no answer, a status other than 200, a body that is not a JSON array) waits
//                  a growing pause (1 s, doubling up to 60 s) before the next attempt, so that
//                  a broken server is not asked again and again from every device;
//   an answer      is read into `fetchedAds` (at most kMaxRecords; elements that are not
//                  objects are skipped), `adsFetched` is set, and the icons are downloaded,
//                  at most kMaxDownloads at a time, in list order.
// Every wait counts game time, so nothing moves while the game's time scale is 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"
#include "promo/icon_ad.h"

namespace ts {

class ServerIconAD : public eng::Behaviour {
  ENG_COMPONENT(ServerIconAD)
 public:
  static constexpr int kMaxOfflineWait = 10;        // seconds
  static constexpr float kFirstRetry = 1;           // seconds after a failed attempt
  static constexpr float kLongestRetry = 60;
  static constexpr std::size_t kMaxRecords = 100;   // kept from one list
  static constexpr std::size_t kMaxDownloads = 4;   // icons downloading at once
  static constexpr std::size_t kPlacements = 3;     // 0, 1: the main menu's icons; 2: the pop-up icon

  std::vector<IconAd> fetchedAds;  // the list, in the server's order; filled once
  bool adsFetched = false;         // the list is here (the icons may still be downloading)
  int waitTime = 1;                // seconds before the next look while offline
  std::string fetchURL;            // the list's address; empty: no promotion
  // Where an icon's tap leads: this address, then "/store/apps/details?id=" and the package.
  std::string storeWebAddress = "https://play.google.com";
  std::vector<eng::Ref<eng::Object>> iconsPlacements = std::vector<eng::Ref<eng::Object>>(kPlacements);

  // The single live component; empty before the scene made it, or once it is gone.
  static inline eng::Ref<ServerIconAD> serverAdInstance;

  template <class V>
  static void visit_statics(V& v) {
    v.handle("ServerIconAD.serverAdInstance", serverAdInstance);
  }

  void EnableMenuIconAd();
  void DisableMenuIconAd();
  void EnablePopupIconAd();
  void DisablePopupIconAd();

  // Records whose icon is ready; attempts at the list so far; the pause after the next failed
  // attempt (the dump and tests read them).
  std::size_t ready_count() const;
  int attempts() const { return attempts_; }
  float next_retry() const { return retry_; }

  void awake() override;
  void on_destroy() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  eng::Routine GetRequest(std::string uri);
  eng::Routine GetTextureForAds();  // one of the download lanes: takes the next record in turn
  bool read_list(const std::string& body);
  void set_placements(std::size_t first, std::size_t last, bool on);

  std::size_t next_download_ = 0;
  int attempts_ = 0;
  float retry_ = kFirstRetry;
};

}  // namespace ts
