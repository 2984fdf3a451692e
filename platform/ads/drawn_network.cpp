/*
 * Implements an ad network that draws its own ads: an AdSource supplies the creatives and an
 * AdSurface puts them on screen. A load goes from the ad object through the shared Core to the
 * source, and the answer comes back as an event posted to the world's completions. A show goes
 * through the Core to the surface, whose callbacks come back through the Core as further events.
 * The Core keeps at most one full-screen showing and the set of banners now up. Ads hold the Core
 * weakly and are held weakly by pending callbacks, so either side can go away first.
 */
#include "platform/ads/drawn_network.h"

#include <algorithm>
#include <set>

#include "platform/scene/world.h"

namespace eng::ads {

// There is no default case, so a compiler that checks enum switches can point out a format added
// later. The final return covers a value outside the enum.
std::string_view format_name(Format f) {
  switch (f) {
    case Format::Banner: return "banner";
    case Format::MediumRectangle: return "medium_rectangle";
    case Format::Interstitial: return "interstitial";
    case Format::Rewarded: return "rewarded";
    case Format::RewardedInterstitial: return "rewarded_interstitial";
    case Format::AppOpen: return "app_open";
    case Format::Native: return "native";
  }
  return "unknown";
}

// What a full-screen ad does when the surface calls its hooks.
struct FullScreenHooks {
  std::function<void()> opened;
  std::function<void(const AdError&)> failed;
  // May stay empty for formats presented with rewarded false, since watch() turns those away
  // before it reaches this hook.
  std::function<void()> watched;
  std::function<void()> closed;
};

// Must be owned by a shared_ptr, because present() hands out weak references to it. The world is
// held by plain reference and has to outlive it.
struct DrawnAdNetwork::Core : std::enable_shared_from_this<Core> {
  World& world;
  std::unique_ptr<AdSource> source;
  // Weak, so the surface may vanish at any time. Each use locks it first, and a showing or banner
  // is still recorded when there is none.
  std::weak_ptr<AdSurface> surface;
  // Grows by one entry per fetch, in call order, and is not trimmed here.
  std::vector<Sent> requests;
  int init_calls = 0;
  bool ready = false;
  bool starting = false;
  // Callbacks of initialize() calls made before the source was ready; emptied in one go when it
  // is.
  std::vector<std::function<void()>> init_waiting;

  struct Showing {
    // Identity of the ad object, compared but not dereferenced. Callbacks carrying another key are
    // ignored.
    const void* key;
    Format format;
    Creative creative;
    bool rewarded;
    // Set by the first accepted watch(), so one showing gives at most one reward.
    bool watched = false;
    FullScreenHooks hooks;
  };
  // Empty means the screen is free; present() refuses a second ad while it is set.
  std::optional<Showing> showing;
  // Banners that count as up, by object address. DrawnBanner::apply() compares against this set to
  // tell whether anything has changed.
  std::set<const void*> banners;

  Core(World& w, std::unique_ptr<AdSource> s) : world(w), source(std::move(s)) {}

  // Everything reported to the game passes through here, so a handler runs after the call that
  // caused it has returned.
  void post(std::function<void()> f) { world.post_completion(std::move(f)); }

  // Runs `f` on the object later, if it is still there.
  template <class T, class F>
  void later(const std::weak_ptr<T>& self, F f) {
    // The weak reference is locked at delivery, not when queued: an ad released in between gets no
    // event, and the queue does not keep it alive.
    post([self, f = std::move(f)]() mutable {
      if (auto s = self.lock()) f(*s);
    });
  }

  void fetch(Format format, const std::string& unit_id, const AdRequest& request, std::function<void(Fill)> done) {
    // Recorded before the source is asked, so the request is listed even when the fetch fails.
    requests.push_back({format, unit_id, request});
    source->fetch(format, unit_id, request, std::move(done));
  }

  // Puts a full-screen ad up; failures are reported as events, later.
  void present(const void* key, Format format, const Creative& creative, bool show_fails, bool rewarded,
               FullScreenHooks hooks) {
    // Captures hooks by reference, which is fine because it is called before present() returns;
    // the posted closure takes its own copy of the failed hook.
    auto fail = [this, &hooks](std::string msg) {
      post([f = hooks.failed, msg = std::move(msg)] {
        if (f) f(AdError{msg});
      });
    };
    if (showing) return fail("another ad is on screen");
    if (show_fails) return fail("the ad could not be shown");
    // The creative and hooks are copied in, not moved. The ad may start a new load during its
    // showing without disturbing it, and hooks is still needed below for the failed or opened
    // event.
    showing = Showing{key, format, creative, rewarded, false, hooks};
    if (auto surf = surface.lock()) {
      std::weak_ptr<Core> weak = weak_from_this();
      Presentation p;
      // Points into the showing itself, so it is valid only until the showing is reset.
      p.creative = &showing->creative;
      p.rewarded = rewarded;
      p.clicked = [] {};
      // Weak Core plus key: a late call from the surface does nothing once the network is gone or
      // the showing with this key has ended.
      p.watched = [weak, key] {
        if (auto c = weak.lock()) c->watch(key);
      };
      p.closed = [weak, key] {
        if (auto c = weak.lock()) c->close(key);
      };
      // The surface may refuse. The slot must then be freed before failing, or every later ad
      // would be told that another one is on screen.
      if (!surf->present(key, std::move(p))) {
        showing.reset();
        return fail("the ad could not be shown now");
      }
    }
    post(hooks.opened);
  }

  // Queues the reward hook and returns true just once per showing. For a rewarded ad the first
  // call gives true and a second false; for an interstitial it is false at once.
  bool watch(const void* key) {
    if (!showing || showing->key != key || !showing->rewarded || showing->watched) return false;
    showing->watched = true;
    post(showing->hooks.watched);
    return true;
  }

  bool close(const void* key) {
    if (!showing || showing->key != key) return false;
    // Taken out before the reset, which destroys the hooks. As the slot is already free when the
    // event is delivered, a closed handler can show the next ad straight away.
    std::function<void()> closed = showing->hooks.closed;
    showing.reset();
    post(std::move(closed));
    return true;
  }

  // The ad object went away: take it off the screen without events.
  void drop(const void* key) {
    // Serves both kinds of ad: a full-screen ad matches the showing, a banner matches the set, and
    // a key found in neither changes nothing.
    if (showing && showing->key == key) {
      showing.reset();
      if (auto surf = surface.lock()) surf->dismiss(key);
    }
    if (banners.erase(key))
      if (auto surf = surface.lock()) surf->hide_banner(key);
  }
};

namespace {

using CorePtr = std::weak_ptr<DrawnAdNetwork::Core>;

// ---- banner -------------------------------------------------------------------------------

class DrawnBanner : public BannerView, public std::enable_shared_from_this<DrawnBanner> {
 public:
  DrawnBanner(CorePtr core, std::string id, AdSize size, AdPosition pos)
      : core_(std::move(core)), id_(std::move(id)), size_(size), pos_(pos) {}
  // The surface knows the banner by its address, so it has to be taken down before that address
  // becomes invalid.
  ~DrawnBanner() override {
    if (auto c = core_.lock()) c->drop(this);
  }

  void load(const AdRequest& request) override {
    auto c = core_.lock();
    if (!c || destroyed_) return;
    // Makes answers to earlier loads stale. If a second load moves the counter from 1 to 2 before
    // the first is answered, the answer carrying 1 is dropped.
    ++generation_;
    std::weak_ptr<DrawnBanner> self = weak_from_this();
    const int gen = generation_;
    const Format format = size_ == AdSize::MediumRectangle ? Format::MediumRectangle : Format::Banner;
    c->fetch(format, id_, request, [self, gen](Fill fill) {
      auto s = self.lock();
      if (!s || s->destroyed_ || gen != s->generation_) return;
      auto core = s->core_.lock();
      if (!core) return;
      if (fill.creative) {
        // Shown and reported in one go, so that the loaded handler can hide it before a draw.
        core->later(self, [gen, c = std::move(*fill.creative)](DrawnBanner& b) {
          // Checked again because a destroy() or a newer load may have come between the source's
          // answer and this delivery.
          if (b.destroyed_ || gen != b.generation_) return;
          b.creative_ = c;
          b.apply();
          b.loaded.emit();
        });
      } else {
        core->later(self, [msg = fill.error](DrawnBanner& b) { b.failed_to_load.emit(AdError{msg}); });
      }
    });
  }
  // Before a creative has arrived this just records the wish; the load's own apply() then puts the
  // banner up.
  void show() override {
    wanted_ = true;
    apply();
  }
  void hide() override {
    wanted_ = false;
    apply();
  }
  // Final: destroyed_ is not cleared again, so later loads return early and show() has no effect.
  // The raised generation discards an answer still on its way.
  void destroy() override {
    destroyed_ = true;
    ++generation_;
    apply();
  }

 private:
  // Brings the surface in line with the banner's state and calls it only on a change. With hide()
  // before the load completes, on and was are both false and nothing happens; the creative arrives
  // and it stays down; show() then puts it up at once.
  void apply() {
    auto c = core_.lock();
    if (!c) return;
    const bool on = creative_ && wanted_ && !destroyed_;
    const bool was = c->banners.count(this) > 0;
    if (on == was) return;
    if (on) {
      // Entered in the set even without a surface, so banners_shown() counts it either way.
      c->banners.insert(this);
      if (auto surf = c->surface.lock()) {
        std::weak_ptr<DrawnBanner> self = weak_from_this();
        surf->show_banner(this, size_, pos_, *creative_, [self] {
          auto s = self.lock();
          if (!s) return;
          if (auto core = s->core_.lock()) {
            // A tap reports opening and then closed directly after it, with no wait between them.
            core->later(self, [](DrawnBanner& b) { b.opening.emit(); });
            core->later(self, [](DrawnBanner& b) { b.closed.emit(); });
          }
        });
      }
    } else {
      c->banners.erase(this);
      if (auto surf = c->surface.lock()) surf->hide_banner(this);
    }
  }

  CorePtr core_;
  std::string id_;
  AdSize size_;
  AdPosition pos_;
  std::optional<Creative> creative_;
  bool wanted_ = true;  // a banner view shows once it has loaded, unless hidden
  bool destroyed_ = false;
  int generation_ = 0;
};

// ---- full-screen formats ------------------------------------------------------------------

// What the full-screen formats share: one creative, used up by a showing.
struct Held {
  std::optional<Creative> creative;
  bool show_fails = false;
  // Set when a showing is attempted, which makes is_loaded() false until a new load is answered.
  bool used = false;
  bool destroyed = false;
  // Number of the latest load; an answer carrying another number is stale.
  int generation = 0;
  // After a load is answered this is true; after show() it is false because used is set, though
  // the creative is still held.
  bool ready() const { return creative && !used && !destroyed; }
};

// The scaffolding of a full-screen ad `Self`: the held creative, a load whose answer is dropped
// once a newer load or a destroy came, a showing through the core, and the events, each
// emitted later on the frame thread and only while the ad is still there. The ad is the core's
// key for its showing.
template <class Self>
class FullScreenAd : public std::enable_shared_from_this<Self> {
 public:
  explicit FullScreenAd(CorePtr core) : core_(std::move(core)) {}
  // An ad handed over already loaded (the formats whose load has a callback).
  FullScreenAd(CorePtr core, Creative c, bool show_fails) : core_(std::move(core)) {
    held_.creative = std::move(c);
    held_.show_fails = show_fails;
  }
  ~FullScreenAd() {
    // By now weak references to the ad no longer lock, so taking it off the screen here produces
    // no events.
    if (auto c = core_.lock()) c->drop(key());
  }
  // The object's address is its key in the Core, so a copy would be a different ad holding the
  // same creative.
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

 protected:
  using Event = Signal<> Self::*;
  using ErrorEvent = Signal<const AdError&> Self::*;

  // This is the address of the FullScreenAd base, which can differ from that of the whole object.
  // Use key() wherever the Core is given one, or the comparisons fail.
  const void* key() const { return this; }
  // Locks only for an ad owned by a shared_ptr, hence the make_shared in every place that creates
  // one.
  std::weak_ptr<Self> self() { return this->weak_from_this(); }

  // A new load: nothing held; `loaded` or `failed` follows.
  void load_held(Format format, const std::string& unit_id, const AdRequest& request, Event loaded,
                 ErrorEvent failed) {
    auto c = core_.lock();
    if (!c || held_.destroyed) return;
    // The number has to survive the reset of held_. From 3, the new load becomes 4 and Held{}
    // clears the rest; an answer to load 3 no longer matches.
    const int gen = held_.generation + 1;
    held_ = Held{};
    held_.generation = gen;
    c->fetch(format, unit_id, request, [self = self(), gen, loaded, failed](Fill fill) {
      auto s = self.lock();
      if (!s) return;
      FullScreenAd& ad = *s;
      auto core = ad.core_.lock();
      if (!core || ad.held_.destroyed || gen != ad.held_.generation) return;
      if (fill.creative) {
        ad.held_.creative = std::move(fill.creative);
        ad.held_.show_fails = fill.show_fails;
        core->later(self, [loaded](Self& a) { (a.*loaded).emit(); });
      } else {
        core->later(self, [failed, msg = fill.error](Self& a) { (a.*failed).emit(AdError{msg}); });
      }
    });
  }

  // Puts the held creative on screen with `hooks`; without one ready, `not_ready` follows.
  void show_held(Format format, bool rewarded, ErrorEvent not_ready, const char* why, FullScreenHooks hooks) {
    auto c = core_.lock();
    if (!c || held_.destroyed) return;
    if (!held_.ready()) {
      // Emitted directly instead of through hooks.failed, because that hook may change state: the
      // rewarded interstitial's marks the ad unused, which would be wrong for a second show()
      // during its own showing.
      c->later(self(), [not_ready, why](Self& a) { (a.*not_ready).emit(AdError{why}); });
      return;
    }
    // Set before presenting. A failed presentation does not undo it here, so an interstitial needs
    // a new load after one.
    held_.used = true;
    c->present(key(), format, *held_.creative, held_.show_fails, rewarded, std::move(hooks));
  }

  // Marks the ad first, so later loads, shows and answers are ignored, then clears the screen. The
  // closed hook is not run.
  void destroy_held() {
    held_.destroyed = true;
    if (auto c = core_.lock()) c->drop(key());
  }

  // Hooks that emit the ad's events while it is still there.
  std::function<void()> emits(Event e) {
    // Captures a weak reference: the hooks are stored in the Core's showing, and a strong one
    // would keep the ad alive for as long as it is up.
    return [self = self(), e] {
      if (auto s = self.lock()) ((*s).*e).emit();
    };
  }
  std::function<void(const AdError&)> emits(ErrorEvent e) {
    return [self = self(), e](const AdError& err) {
      if (auto s = self.lock()) ((*s).*e).emit(err);
    };
  }

  CorePtr core_;
  Held held_;
};

class DrawnInterstitial : public InterstitialAd, public FullScreenAd<DrawnInterstitial> {
 public:
  DrawnInterstitial(CorePtr core, std::string id) : FullScreenAd(std::move(core)), id_(std::move(id)) {}
  void load(const AdRequest& request) override {
    // The events are members of the interface, and their member pointers convert to pointers into
    // the derived class, which is what lets the shared base emit them.
    load_held(Format::Interstitial, id_, request, &DrawnInterstitial::loaded, &DrawnInterstitial::failed_to_load);
  }
  bool is_loaded() const override { return held_.ready(); }
  void show() override {
    show_held(Format::Interstitial, false, &DrawnInterstitial::failed_to_show, "the ad is not loaded",
              {.opened = emits(&DrawnInterstitial::opening),
               .failed = emits(&DrawnInterstitial::failed_to_show),
               .watched = {},
               .closed = emits(&DrawnInterstitial::closed)});
  }
  void destroy() override { destroy_held(); }

 private:
  std::string id_;
};

class DrawnRewarded : public RewardedAd, public FullScreenAd<DrawnRewarded> {
 public:
  DrawnRewarded(CorePtr core, std::string id) : FullScreenAd(std::move(core)), id_(std::move(id)) {}
  void load(const AdRequest& request) override {
    load_held(Format::Rewarded, id_, request, &DrawnRewarded::loaded, &DrawnRewarded::failed_to_load);
  }
  bool is_loaded() const override { return held_.ready(); }
  void show() override {
    show_held(Format::Rewarded, true, &DrawnRewarded::failed_to_show, "the ad is not loaded",
              {.opened = emits(&DrawnRewarded::opening),
               .failed = emits(&DrawnRewarded::failed_to_show),
               .watched = [self = self()] {
                 // The reward is fixed at one unit of type "reward"; the creative has no say in
                 // it.
                 if (auto s = self.lock()) s->earned_reward.emit(Reward{"reward", 1});
               },
               .closed = emits(&DrawnRewarded::closed)});
  }

 private:
  std::string id_;
};

class DrawnRewardedInterstitial : public RewardedInterstitialAd, public FullScreenAd<DrawnRewardedInterstitial> {
 public:
  using FullScreenAd::FullScreenAd;
  // The ad is handed over already loaded and has no load of its own, so a showing that succeeds
  // uses it up for good.
  void show(std::function<void(const Reward&)> on_reward) override {
    show_held(Format::RewardedInterstitial, true, &DrawnRewardedInterstitial::failed_to_present,
              "the ad was shown already",
              {.opened = emits(&DrawnRewardedInterstitial::presented),
               .failed =
                   [self = self()](const AdError& e) {
                     if (auto s = self.lock()) {
                       s->held_.used = false;  // a failed presentation leaves the ad usable
                       s->failed_to_present.emit(e);
                     }
                   },
               .watched = [on_reward] { if (on_reward) on_reward(Reward{"reward", 1}); },
               .closed = emits(&DrawnRewardedInterstitial::dismissed)});
  }
  void destroy() override { destroy_held(); }
};

class DrawnAppOpen : public AppOpenAd, public FullScreenAd<DrawnAppOpen> {
 public:
  using FullScreenAd::FullScreenAd;
  void show() override {
    show_held(Format::AppOpen, false, &DrawnAppOpen::failed_to_present, "the ad was shown already",
              {.opened =
                   [self = self()] {
                     // One hook sends both events, so the impression follows presented in the same
                     // delivery. The ad stays locked meanwhile, so a handler that releases its
                     // handle does not end it between the two.
                     if (auto s = self.lock()) {
                       s->presented.emit();
                       s->impression.emit();
                     }
                   },
               .failed = emits(&DrawnAppOpen::failed_to_present),
               .watched = {},
               .closed = emits(&DrawnAppOpen::dismissed)});
  }
  void destroy() override { destroy_held(); }
};

// The formats whose load answers through a callback with the ad, already loaded.
template <class Drawn, class Ad>
void load_with_callback(const std::shared_ptr<DrawnAdNetwork::Core>& core, Format format, const std::string& unit_id,
                        const AdRequest& request, LoadDone<Ad> done) {
  // Weak, so a pending fetch does not keep the network alive. If the network goes first, done is
  // not called.
  CorePtr weak = core;
  core->fetch(format, unit_id, request, [weak, done = std::move(done)](Fill fill) {
    auto c = weak.lock();
    if (!c) return;
    if (fill.creative) {
      // Each call makes its own ad, so overlapping loads do not cancel each other as they do for
      // an interstitial.
      std::shared_ptr<Ad> ad = std::make_shared<Drawn>(weak, std::move(*fill.creative), fill.show_fails);
      // The queued closure owns the ad until done has run. A callback that keeps no handle lets it
      // be destroyed afterwards.
      c->post([done, ad] { done(ad, std::nullopt); });
    } else {
      c->post([done, msg = fill.error] { done(nullptr, AdError{msg}); });
    }
  });
}

// ---- native -------------------------------------------------------------------------------

class DrawnNative : public NativeAd {
 public:
  DrawnNative(CorePtr core, Creative c) : core_(std::move(core)), c_(std::move(c)) {}
  // Falls back to the main picture when the creative brings no icon.
  std::shared_ptr<Texture> icon() const override { return c_.icon ? c_.icon : c_.picture; }
  std::shared_ptr<Texture> ad_choices_logo() const override { return nullptr; }
  std::string headline() const override { return c_.headline; }
  std::string call_to_action() const override { return c_.call_to_action; }
  std::string advertiser() const override { return c_.advertiser; }
  void register_icon(Object& v) override { reg(v); }
  void register_ad_choices(Object& v) override { reg(v); }
  void register_headline(Object& v) override { reg(v); }
  void register_call_to_action(Object& v) override { reg(v); }
  void register_advertiser(Object& v) override { reg(v); }

 private:
  // All five register calls end here, so the surface is not told which asset a view shows. Without
  // a network or surface, nothing is registered.
  void reg(Object& view) {
    if (auto c = core_.lock())
      if (auto surf = c->surface.lock()) surf->register_native_view(c_, view);
  }
  CorePtr core_;
  Creative c_;
};

class DrawnNativeLoader : public NativeAdLoader, public std::enable_shared_from_this<DrawnNativeLoader> {
 public:
  DrawnNativeLoader(CorePtr core, std::string id) : core_(std::move(core)), id_(std::move(id)) {}
  void load(const AdRequest& request) override {
    auto c = core_.lock();
    if (!c) return;
    std::weak_ptr<DrawnNativeLoader> self = weak_from_this();
    // There is no load counter here: two loads in flight each deliver their own result.
    c->fetch(Format::Native, id_, request, [self](Fill fill) {
      auto s = self.lock();
      if (!s) return;
      auto core = s->core_.lock();
      if (!core) return;
      if (fill.creative) {
        auto ad = std::make_shared<DrawnNative>(s->core_, std::move(*fill.creative));
        // The closure holds the only handle made here, so a subscriber has to keep the one it is
        // given or the ad ends with the event.
        core->later(self, [ad](DrawnNativeLoader& l) { l.native_loaded.emit(ad); });
      } else {
        core->later(self, [msg = fill.error](DrawnNativeLoader& l) { l.failed_to_load.emit(AdError{msg}); });
      }
    });
  }

 private:
  CorePtr core_;
  std::string id_;
};

}  // namespace

DrawnAdNetwork::DrawnAdNetwork(World& world, std::unique_ptr<AdSource> source)
    : core_(std::make_shared<Core>(world, std::move(source))) {}

// Releasing the Core turns the ads that outlive it inert: their weak references stop locking, so
// loads and shows return without an event. Events already queued still arrive if their ad exists.
DrawnAdNetwork::~DrawnAdNetwork() = default;

void DrawnAdNetwork::set_surface(std::weak_ptr<AdSurface> surface) { core_->surface = std::move(surface); }
std::shared_ptr<AdSurface> DrawnAdNetwork::surface() const { return core_->surface.lock(); }
AdSource& DrawnAdNetwork::source() { return *core_->source; }
const std::vector<DrawnAdNetwork::Sent>& DrawnAdNetwork::requests() const { return core_->requests; }
int DrawnAdNetwork::initialize_calls() const { return core_->init_calls; }

// Starts the source once, however many callers there are. Two calls before it is ready count as 2
// in init_calls, start it once and post both callbacks; a call after that is answered without
// another start.
void DrawnAdNetwork::initialize(std::function<void()> done) {
  Core& c = *core_;
  ++c.init_calls;
  if (c.ready) {
    c.post(std::move(done));
    return;
  }
  c.init_waiting.push_back(std::move(done));
  if (c.starting) return;
  c.starting = true;
  std::weak_ptr<Core> weak = core_;
  c.source->start([weak] {
    auto core = weak.lock();
    if (!core) return;
    // Set before the waiting callbacks are posted, so one that calls initialize() again takes the
    // ready path.
    core->ready = true;
    core->starting = false;
    for (auto& d : std::exchange(core->init_waiting, {})) core->post(std::move(d));
  });
}

std::shared_ptr<BannerView> DrawnAdNetwork::create_banner(std::string unit_id, AdSize size, AdPosition position) {
  return std::make_shared<DrawnBanner>(core_, std::move(unit_id), size, position);
}

std::shared_ptr<InterstitialAd> DrawnAdNetwork::create_interstitial(std::string unit_id) {
  return std::make_shared<DrawnInterstitial>(core_, std::move(unit_id));
}

std::shared_ptr<RewardedAd> DrawnAdNetwork::create_rewarded(std::string unit_id) {
  return std::make_shared<DrawnRewarded>(core_, std::move(unit_id));
}

void DrawnAdNetwork::load_rewarded_interstitial(std::string unit_id, const AdRequest& request,
                                                LoadDone<RewardedInterstitialAd> done) {
  load_with_callback<DrawnRewardedInterstitial>(core_, Format::RewardedInterstitial, unit_id, request, std::move(done));
}

// The orientation is ignored: neither the source nor the request record receives it.
void DrawnAdNetwork::load_app_open(std::string unit_id, ScreenOrientation /*orientation*/, const AdRequest& request,
                                   LoadDone<AppOpenAd> done) {
  load_with_callback<DrawnAppOpen>(core_, Format::AppOpen, unit_id, request, std::move(done));
}

std::shared_ptr<NativeAdLoader> DrawnAdNetwork::create_native_loader(std::string unit_id) {
  return std::make_shared<DrawnNativeLoader>(core_, std::move(unit_id));
}

std::optional<Format> DrawnAdNetwork::showing() const {
  if (!core_->showing) return std::nullopt;
  return core_->showing->format;
}

// Closes the current ad from the game's side and queues its closed event. The key is copied out
// first, so close() has it whatever dismiss() does to the showing.
bool DrawnAdNetwork::close_showing() {
  if (!core_->showing) return false;
  const void* key = core_->showing->key;
  if (auto surf = core_->surface.lock()) surf->dismiss(key);
  return core_->close(key);
}

// Acts as if the ad had been watched to the end, but leaves it on screen. False when nothing is
// showing, the ad gives no reward, or it was already given.
bool DrawnAdNetwork::finish_showing() { return core_->showing && core_->watch(core_->showing->key); }

int DrawnAdNetwork::banners_shown() const { return static_cast<int>(core_->banners.size()); }

}  // namespace eng::ads
