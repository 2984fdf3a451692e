/*
 * Answers an ad load with two chained web requests, first a record and then its picture, and turns
 * a failure along the way into a Fill with a short error. fetch() files the load in pending_ under
 * a number, and the callbacks carry just that number and a weak token, so they can tell when the
 * load or the source is gone. Results go out through finish(), which takes the load off the map
 * before answering, so a load is answered at most once.
 */
#include "platform/ads/house_source.h"

#include "platform/net/http.h"
#include "platform/net/records.h"
#include "platform/net/url.h"
#include "platform/scene/world.h"

namespace eng::ads {

namespace {

// Cut to at most `n` bytes on a character boundary; control characters become spaces.
std::string clean_text(std::string s, std::size_t n) {
  // Stepping back over UTF-8 continuation bytes drops a split character whole. With n = 80 and a
  // two-byte character at bytes 79 and 80, cut moves from 80 to 79 and 79 bytes remain.
  if (s.size() > n) {
    std::size_t cut = n;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s.resize(cut);
  }
  // Without the cast, the bytes of non-ASCII characters would be negative where char is signed,
  // and would turn into spaces.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return s;
}

std::string query(const std::string& unit_id, const AdRequest& r) {
  std::string q = "?unit=" + net::url_encode(unit_id);
  q += r.child_directed ? "&child_directed=1" : "&child_directed=0";
  q += r.under_age ? "&under_age=1" : "&under_age=0";
  // A rating other than G goes out as PG.
  q += r.max_rating == MaxRating::G ? "&max_rating=G" : "&max_rating=PG";
  q += r.non_personalized ? "&npa=1" : "&npa=0";
  for (const std::string& k : r.keywords) q += "&keyword=" + net::url_encode(k);
  return q;
}

}  // namespace

// One load: the record's request, then the picture's.
struct HouseSource::Load {
  Format format;
  std::string unit_id;
  std::function<void(Fill)> done;
  net::Request record;
  net::Request picture;
  Creative creative;
};

HouseSource::HouseSource(World& world, std::string server) : world_(world), server_(std::move(server)) {
  while (!server_.empty() && server_.back() == '/') server_.pop_back();
}

HouseSource::~HouseSource() = default;

void HouseSource::start(std::function<void()> done) {
  // Nothing to set up: the server is asked per load.
  world_.post_completion(std::move(done));
}

void HouseSource::finish(int id, Fill fill) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  std::shared_ptr<Load> load = it->second;
  // Erased before `done` runs, because `done` may start another fetch() that changes the map; the
  // local pointer keeps the load alive.
  pending_.erase(it);
  // The web client is inside this load's callback: its handles go after it returns.
  world_.post_completion([load] {});
  if (load->done) load->done(std::move(fill));
}

void HouseSource::fetch(Format format, const std::string& unit_id, const AdRequest& request,
                        std::function<void(Fill)> done) {
  const int id = next_++;
  auto load = std::make_shared<Load>();
  load->format = format;
  load->unit_id = unit_id;
  load->done = std::move(done);
  pending_[id] = load;
  // The failure is posted, not called here, so `done` still runs after fetch() has returned.
  if (server_.empty() || !net::is_web_address(server_)) {
    std::weak_ptr<int> alive = alive_;
    world_.post_completion([this, alive, id] {
      if (!alive.expired()) finish(id, Fill{.creative = std::nullopt, .error = "no ad server"});
    });
    return;
  }
  const std::string url = server_ + "/ads/" + std::string(format_name(format)) + ".json" + query(unit_id, request);
  // alive_ dies with the source, so an expired token means `this` must not be touched.
  std::weak_ptr<int> alive = alive_;
  load->record = world_.http().get(url, net::BodyKind::Text, [this, alive, id](const net::Response& r) {
    if (alive.expired()) return;
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Load& l = *it->second;
    // Tested before ok() so that a 204, which has no body to read, reports "No fill".
    if (r.error.empty() && r.status == 204) return finish(id, Fill{.creative = std::nullopt, .error = "No fill"});
    if (!r.ok()) return finish(id, Fill{.creative = std::nullopt, .error = "Network error: " + r.describe()});
    net::FlatRecord rec;
    std::string err;
    if (!net::read_record(r.body, rec, err)) return finish(id, Fill{.creative = std::nullopt, .error = "Bad answer: " + err});
    if (!rec.get_bool("fill", false)) return finish(id, Fill{.creative = std::nullopt, .error = "No fill"});
    Creative& c = l.creative;
    c.format = l.format;
    c.unit_id = l.unit_id;
    c.headline = clean_text(rec.get_string("title"), kMaxText);
    c.body = clean_text(rec.get_string("text"), kMaxText);
    c.call_to_action = clean_text(rec.get_string("cta"), kMaxText / 2);
    c.advertiser = clean_text(rec.get_string("advertiser"), kMaxText / 2);
    const std::string link = rec.get_string("link");
    // A bad link just leaves click_url empty and the ad goes on; a bad picture address fails the
    // load.
    if (net::is_web_address(link)) c.click_url = link;
    const std::string image = rec.get_string("image");
    if (!net::is_web_address(image)) return finish(id, Fill{.creative = std::nullopt, .error = "Bad answer: no picture"});
    l.picture = world_.http().get(image, net::BodyKind::Image, [this, alive, id](const net::Response& p) {
      if (alive.expired()) return;
      auto found = pending_.find(id);
      if (found == pending_.end()) return;
      if (!p.ok() || !p.image) return finish(id, Fill{.creative = std::nullopt, .error = "Picture not loaded: " + p.describe()});
      Creative c = found->second->creative;
      c.picture = p.image;
      // A native ad gets the one picture as its icon as well.
      if (c.format == Format::Native) c.icon = p.image;
      finish(id, Fill{.creative = std::move(c), .error = {}});
    });
  });
}

void use_house_ads(World& world, std::string server) {
  world.set_ads(std::make_unique<DrawnAdNetwork>(world, std::make_unique<HouseSource>(world, std::move(server))));
}

}  // namespace eng::ads
