/*
 * Fetches the icon list once, turns it into records, then downloads their pictures and switches
 * the placement objects on request. A successful claim in `awake` starts `GetRequest`, which loops
 * until `read_list` accepts a body and only then starts the download lanes. The lanes share
 * `next_download_` and `fetchedAds` and keep indices across their waits, so the list must not be
 * refilled or reordered once they run. Other code learns of progress through `adsFetched` for the
 * list and `ready` for a single icon.
 */
#include "promo/server_icon_ad.h"

#include <algorithm>

#include "common/single_instance.h"
#include "platform/log/log.h"
#include "platform/net/http.h"
#include "platform/net/records.h"
#include "platform/scene/world.h"

namespace ts {

namespace {
constexpr float kPixelsPerUnit = 100;
}

void ServerIconAD::awake() {
  if (!claim_single_instance(serverAdInstance, *this)) return;
  if (fetchURL.empty()) {
    world().log().info("icon ads: no list address, no icons this run");
    return;
  }
  start_routine(GetRequest(fetchURL));
}

void ServerIconAD::on_destroy() { release_single_instance(serverAdInstance, *this); }

eng::Routine ServerIconAD::GetRequest(std::string uri) {
  for (;;) {
    if (!world().reachability().online()) {
      co_await eng::wait(static_cast<float>(waitTime));
      if (waitTime < kMaxOfflineWait) ++waitTime;
      continue;
    }
    // Looks made while offline are not counted here and do not lengthen the retry pause.
    ++attempts_;
    eng::net::Request req = world().http().get(uri, eng::net::BodyKind::Text);
    co_await eng::wait_for(req);
    const eng::net::Response& r = req.response();
    // A list whose records are all unusable still ends the loop: `read_list` fails only when the
    // body cannot be parsed.
    if (r.ok() && read_list(r.body)) break;
    if (!r.ok()) world().log().warn("icon ads: the list request failed (" + r.describe() + ")");
    const float pause = retry_;
    // The pause is copied before it doubles, so the first wait is 1 s while `next_retry` already
    // gives 2; after 32 the doubled 64 is capped to 60.
    retry_ = std::min(retry_ * 2, kLongestRetry);
    co_await eng::wait(pause);
  }
  adsFetched = true;
  for (std::size_t i = 0; i < kMaxDownloads; ++i) start_routine(GetTextureForAds());
}

bool ServerIconAD::read_list(const std::string& body) {
  eng::Log& log = world().log();
  eng::net::RecordList list;
  std::string error;
  if (!eng::net::read_record_list(body, kMaxRecords, list, error)) {
    log.warn("icon ads: the list is not a JSON array of records (" + error + ")");
    return false;
  }
  for (std::size_t pos : list.not_object_positions)
    log.warn("icon ads: element " + std::to_string(pos) + " of the list is not a record, skipped");
  if (list.not_objects > list.not_object_positions.size())
    log.warn("icon ads: " + std::to_string(list.not_objects - list.not_object_positions.size()) +
             " more elements that are not records, skipped");
  if (list.over_limit > 0)
    log.warn("icon ads: the list holds " + std::to_string(list.records.size() + list.over_limit) + " records; the " +
             std::to_string(list.over_limit) + " past the first " + std::to_string(kMaxRecords) + " are skipped");
  // Cleared only after a successful parse, so a bad body leaves the earlier contents alone.
  fetchedAds.clear();
  for (const eng::net::FlatRecord& rec : list.records) {
    IconAd ad = IconAd::from_record(rec);
    if (const std::string why = ad.unusable_reason(); !why.empty())
      log.warn("icon ads: record " + std::to_string(ad.id) + " is kept but never shown: " + why);
    fetchedAds.push_back(std::move(ad));
  }
  return true;
}

eng::Routine ServerIconAD::GetTextureForAds() {
  while (next_download_ < fetchedAds.size()) {
    // The index is taken before the lane first waits, so no other lane can pick the same record.
    const std::size_t i = next_download_++;
    if (!fetchedAds[i].usable()) continue;
    eng::net::Request req = world().http().get(fetchedAds[i].image_link, eng::net::BodyKind::Image);
    co_await eng::wait_for(req);
    const eng::net::Response& r = req.response();
    if (!r.ok() || !r.image) {
      world().log().warn("icon ads: the icon of record " + std::to_string(fetchedAds[i].id) + " did not come (" +
                         r.describe() + ")");
      // A failed icon is not asked for again; its record stays not ready and the lane goes on to
      // the next.
      continue;
    }
    IconAd& ad = fetchedAds[i];
    ad.myTexture = r.image;
    // A picture 128 pixels wide becomes 1.28 units wide.
    const float w = static_cast<float>(ad.myTexture->width) / kPixelsPerUnit;
    const float h = static_cast<float>(ad.myTexture->height) / kPixelsPerUnit;
    ad.spriteRunTime = eng::Picture::make_texture("IconAd" + std::to_string(ad.id), ad.myTexture, w, h);
    // Set last, because the slots read `spriteRunTime` as soon as they see this flag.
    ad.ready = true;
  }
}

std::size_t ServerIconAD::ready_count() const {
  return static_cast<std::size_t>(std::count_if(fetchedAds.begin(), fetchedAds.end(), [](const IconAd& a) { return a.ready; }));
}

// `last` is included, so (0, 1) covers two placements; indices past the end and empty references
// are passed over.
void ServerIconAD::set_placements(std::size_t first, std::size_t last, bool on) {
  for (std::size_t i = first; i <= last && i < iconsPlacements.size(); ++i)
    if (eng::Object* o = iconsPlacements[i].get()) o->set_active(on);
}

void ServerIconAD::EnableMenuIconAd() { set_placements(0, 1, true); }
void ServerIconAD::DisableMenuIconAd() { set_placements(0, 1, false); }
void ServerIconAD::EnablePopupIconAd() { set_placements(2, 2, true); }
void ServerIconAD::DisablePopupIconAd() { set_placements(2, 2, false); }

bool ServerIconAD::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<ServerIconAD> ops[] = {
      {"EnableMenuIconAd", &ServerIconAD::EnableMenuIconAd},
      {"DisableMenuIconAd", &ServerIconAD::DisableMenuIconAd},
      {"EnablePopupIconAd", &ServerIconAD::EnablePopupIconAd},
      {"DisablePopupIconAd", &ServerIconAD::DisablePopupIconAd},
  };
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
