#include "platform/ads/drawn_network.h"

#include <algorithm>
#include <set>

#include "platform/scene/world.h"

namespace eng::ads {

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
  std::function<void()> watched;
  std::function<void()> closed;
};

struct DrawnAdNetwork::Core : std::enable_shared_from_this<Core> {
  World& world;
  std::unique_ptr<AdSource> source;
  std::weak_ptr<AdSurface> surface;
  std::vector<Sent> requests;
  int init_calls = 0;
  bool ready = false;
  bool starting = false;
  std::vector<std::function<void()>> init_waiting;

  struct Showing {
    const void* key;
    Format format;
    Creative creative;
    bool rewarded;
    bool watched = false;
    FullScreenHooks hooks;
  };
  std::optional<Showing> showing;
  std::set<const void*> banners;

  Core(World& w, std::unique_ptr<AdSource> s) : world(w), source(std::move(s)) {}

  void post(std::function<void()> f) { world.post_completion(std::move(f)); }

  // Runs `f` on the object later, if it is still there.
  template <class T, class F>
  void later(const std::weak_ptr<T>& self, F f) {
    post([self, f = std::move(f)]() mutable {
      if (auto s = self.lock()) f(*s);
    });
  }

  void fetch(Format format, const std::string& unit_id, const AdRequest& request, std::function<void(Fill)> done) {
    requests.push_back({format, unit_id, request});
    source->fetch(format, unit_id, request, std::move(done));
  }

  // Puts a full-screen ad up; failures are reported as events, later.
  void present(const void* key, Format format, const Creative& creative, bool show_fails, bool rewarded,
               FullScreenHooks hooks) {
    auto fail = [this, &hooks](std::string msg) {
      post([f = hooks.failed, msg = std::move(msg)] {
        if (f) f(AdError{msg});
      });
    };
    if (showing) return fail("another ad is on screen");
    if (show_fails) return fail("the ad could not be shown");
    showing = Showing{key, format, creative, rewarded, false, hooks};
    if (auto surf = surface.lock()) {
      std::weak_ptr<Core> weak = weak_from_this();
      Presentation p;
      p.creative = &showing->creative;
      p.rewarded = rewarded;
      p.clicked = [] {};
      p.watched = [weak, key] {
        if (auto c = weak.lock()) c->watch(key);
      };
      p.closed = [weak, key] {
        if (auto c = weak.lock()) c->close(key);
      };
      if (!surf->present(key, std::move(p))) {
        showing.reset();
        return fail("the ad could not be shown now");
      }
    }
    post(hooks.opened);
  }

  bool watch(const void* key) {
    if (!showing || showing->key != key || !showing->rewarded || showing->watched) return false;
    showing->watched = true;
    post(showing->hooks.watched);
    return true;
  }

  bool close(const void* key) {
    if (!showing || showing->key != key) return false;
    std::function<void()> closed = showing->hooks.closed;
    showing.reset();
    post(std::move(closed));
    return true;
  }

  // The ad object went away: take it off the screen without events.
  void drop(const void* key) {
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
  ~DrawnBanner() override {
    if (auto c = core_.lock()) c->drop(this);
  }

  void load(const AdRequest& request) override {
    auto c = core_.lock();
    if (!c || destroyed_) return;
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
  void show() override {
    wanted_ = true;
    apply();
  }
  void hide() override {
    wanted_ = false;
    apply();
  }
  void destroy() override {
    destroyed_ = true;
    ++generation_;
    apply();
  }

 private:
  void apply() {
    auto c = core_.lock();
    if (!c) return;
    const bool on = creative_ && wanted_ && !destroyed_;
    const bool was = c->banners.count(this) > 0;
    if (on == was) return;
    if (on) {
      c->banners.insert(this);
      if (auto surf = c->surface.lock()) {
        std::weak_ptr<DrawnBanner> self = weak_from_this();
        surf->show_banner(this, size_, pos_, *creative_, [self] {
          auto s = self.lock();
          if (!s) return;
          if (auto core = s->core_.lock()) {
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
  bool used = false;
  bool loading = false;
  bool destroyed = false;
  int generation = 0;
  bool ready() const { return creative && !used && !destroyed; }
};

// A new load's state: nothing held, answers to earlier loads ignored.
Held fresh(const Held& old) {
  Held h;
  h.generation = old.generation + 1;
  h.destroyed = old.destroyed;
  return h;
}

class DrawnInterstitial : public InterstitialAd, public std::enable_shared_from_this<DrawnInterstitial> {
 public:
  DrawnInterstitial(CorePtr core, std::string id) : core_(std::move(core)), id_(std::move(id)) {}
  ~DrawnInterstitial() override {
    if (auto c = core_.lock()) c->drop(this);
  }

  void load(const AdRequest& request) override {
    auto c = core_.lock();
    if (!c || held_.destroyed) return;
    held_ = fresh(held_);
    held_.loading = true;
    std::weak_ptr<DrawnInterstitial> self = weak_from_this();
    const int gen = held_.generation;
    c->fetch(Format::Interstitial, id_, request, [self, gen](Fill fill) {
      auto s = self.lock();
      if (!s || s->held_.destroyed || gen != s->held_.generation) return;
      auto core = s->core_.lock();
      if (!core) return;
      s->held_.loading = false;
      if (fill.creative) {
        s->held_.creative = std::move(fill.creative);
        s->held_.show_fails = fill.show_fails;
        core->later(self, [](DrawnInterstitial& a) { a.loaded.emit(); });
      } else {
        core->later(self, [msg = fill.error](DrawnInterstitial& a) { a.failed_to_load.emit(AdError{msg}); });
      }
    });
  }
  bool is_loaded() const override { return held_.ready(); }
  void show() override {
    auto c = core_.lock();
    if (!c || held_.destroyed) return;
    std::weak_ptr<DrawnInterstitial> self = weak_from_this();
    if (!held_.ready()) {
      c->later(self, [](DrawnInterstitial& a) { a.failed_to_show.emit(AdError{"the ad is not loaded"}); });
      return;
    }
    held_.used = true;
    FullScreenHooks h;
    h.opened = [self] { if (auto s = self.lock()) s->opening.emit(); };
    h.failed = [self](const AdError& e) { if (auto s = self.lock()) s->failed_to_show.emit(e); };
    h.closed = [self] { if (auto s = self.lock()) s->closed.emit(); };
    c->present(this, Format::Interstitial, *held_.creative, held_.show_fails, false, std::move(h));
  }
  void destroy() override {
    held_.destroyed = true;
    if (auto c = core_.lock()) c->drop(this);
  }

 private:
  CorePtr core_;
  std::string id_;
  Held held_;
};

class DrawnRewarded : public RewardedAd, public std::enable_shared_from_this<DrawnRewarded> {
 public:
  DrawnRewarded(CorePtr core, std::string id) : core_(std::move(core)), id_(std::move(id)) {}
  ~DrawnRewarded() override {
    if (auto c = core_.lock()) c->drop(this);
  }

  void load(const AdRequest& request) override {
    auto c = core_.lock();
    if (!c) return;
    held_ = fresh(held_);
    std::weak_ptr<DrawnRewarded> self = weak_from_this();
    const int gen = held_.generation;
    c->fetch(Format::Rewarded, id_, request, [self, gen](Fill fill) {
      auto s = self.lock();
      if (!s || gen != s->held_.generation) return;
      auto core = s->core_.lock();
      if (!core) return;
      if (fill.creative) {
        s->held_.creative = std::move(fill.creative);
        s->held_.show_fails = fill.show_fails;
        core->later(self, [](DrawnRewarded& a) { a.loaded.emit(); });
      } else {
        core->later(self, [msg = fill.error](DrawnRewarded& a) { a.failed_to_load.emit(AdError{msg}); });
      }
    });
  }
  bool is_loaded() const override { return held_.ready(); }
  void show() override {
    auto c = core_.lock();
    if (!c) return;
    std::weak_ptr<DrawnRewarded> self = weak_from_this();
    if (!held_.ready()) {
      c->later(self, [](DrawnRewarded& a) { a.failed_to_show.emit(AdError{"the ad is not loaded"}); });
      return;
    }
    held_.used = true;
    FullScreenHooks h;
    h.opened = [self] { if (auto s = self.lock()) s->opening.emit(); };
    h.failed = [self](const AdError& e) { if (auto s = self.lock()) s->failed_to_show.emit(e); };
    h.watched = [self] { if (auto s = self.lock()) s->earned_reward.emit(Reward{"reward", 1}); };
    h.closed = [self] { if (auto s = self.lock()) s->closed.emit(); };
    c->present(this, Format::Rewarded, *held_.creative, held_.show_fails, true, std::move(h));
  }

 private:
  CorePtr core_;
  std::string id_;
  Held held_;
};

class DrawnRewardedInterstitial : public RewardedInterstitialAd,
                                  public std::enable_shared_from_this<DrawnRewardedInterstitial> {
 public:
  DrawnRewardedInterstitial(CorePtr core, Creative c, bool show_fails) : core_(std::move(core)) {
    held_.creative = std::move(c);
    held_.show_fails = show_fails;
  }
  ~DrawnRewardedInterstitial() override {
    if (auto c = core_.lock()) c->drop(this);
  }
  void show(std::function<void(const Reward&)> on_reward) override {
    auto c = core_.lock();
    if (!c || held_.destroyed) return;
    std::weak_ptr<DrawnRewardedInterstitial> self = weak_from_this();
    if (!held_.ready()) {
      c->later(self, [](DrawnRewardedInterstitial& a) { a.failed_to_present.emit(AdError{"the ad was shown already"}); });
      return;
    }
    held_.used = true;
    FullScreenHooks h;
    h.opened = [self] { if (auto s = self.lock()) s->presented.emit(); };
    h.failed = [self](const AdError& e) {
      if (auto s = self.lock()) {
        s->held_.used = false;  // a failed presentation leaves the ad usable
        s->failed_to_present.emit(e);
      }
    };
    h.watched = [on_reward] { if (on_reward) on_reward(Reward{"reward", 1}); };
    h.closed = [self] { if (auto s = self.lock()) s->dismissed.emit(); };
    c->present(this, Format::RewardedInterstitial, *held_.creative, held_.show_fails, true, std::move(h));
  }
  void destroy() override {
    held_.destroyed = true;
    if (auto c = core_.lock()) c->drop(this);
  }

 private:
  CorePtr core_;
  Held held_;
};

class DrawnAppOpen : public AppOpenAd, public std::enable_shared_from_this<DrawnAppOpen> {
 public:
  DrawnAppOpen(CorePtr core, Creative c, bool show_fails) : core_(std::move(core)) {
    held_.creative = std::move(c);
    held_.show_fails = show_fails;
  }
  ~DrawnAppOpen() override {
    if (auto c = core_.lock()) c->drop(this);
  }
  void show() override {
    auto c = core_.lock();
    if (!c || held_.destroyed) return;
    std::weak_ptr<DrawnAppOpen> self = weak_from_this();
    if (!held_.ready()) {
      c->later(self, [](DrawnAppOpen& a) { a.failed_to_present.emit(AdError{"the ad was shown already"}); });
      return;
    }
    held_.used = true;
    FullScreenHooks h;
    h.opened = [self] {
      if (auto s = self.lock()) {
        s->presented.emit();
        s->impression.emit();
      }
    };
    h.failed = [self](const AdError& e) { if (auto s = self.lock()) s->failed_to_present.emit(e); };
    h.closed = [self] { if (auto s = self.lock()) s->dismissed.emit(); };
    c->present(this, Format::AppOpen, *held_.creative, held_.show_fails, false, std::move(h));
  }
  void destroy() override {
    held_.destroyed = true;
    if (auto c = core_.lock()) c->drop(this);
  }

 private:
  CorePtr core_;
  Held held_;
};

// ---- native -------------------------------------------------------------------------------

class DrawnNative : public NativeAd {
 public:
  DrawnNative(CorePtr core, Creative c) : core_(std::move(core)), c_(std::move(c)) {}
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
    c->fetch(Format::Native, id_, request, [self](Fill fill) {
      auto s = self.lock();
      if (!s) return;
      auto core = s->core_.lock();
      if (!core) return;
      if (fill.creative) {
        auto ad = std::make_shared<DrawnNative>(s->core_, std::move(*fill.creative));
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

DrawnAdNetwork::~DrawnAdNetwork() = default;

void DrawnAdNetwork::set_surface(std::weak_ptr<AdSurface> surface) { core_->surface = std::move(surface); }
std::shared_ptr<AdSurface> DrawnAdNetwork::surface() const { return core_->surface.lock(); }
AdSource& DrawnAdNetwork::source() { return *core_->source; }
const std::vector<DrawnAdNetwork::Sent>& DrawnAdNetwork::requests() const { return core_->requests; }
int DrawnAdNetwork::initialize_calls() const { return core_->init_calls; }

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
  std::weak_ptr<Core> weak = core_;
  core_->fetch(Format::RewardedInterstitial, unit_id, request, [weak, done = std::move(done)](Fill fill) {
    auto c = weak.lock();
    if (!c) return;
    if (fill.creative) {
      auto ad = std::make_shared<DrawnRewardedInterstitial>(weak, std::move(*fill.creative), fill.show_fails);
      c->post([done, ad] { done(ad, std::nullopt); });
    } else {
      c->post([done, msg = fill.error] { done(nullptr, AdError{msg}); });
    }
  });
}

void DrawnAdNetwork::load_app_open(std::string unit_id, ScreenOrientation /*orientation*/, const AdRequest& request,
                                   LoadDone<AppOpenAd> done) {
  std::weak_ptr<Core> weak = core_;
  core_->fetch(Format::AppOpen, unit_id, request, [weak, done = std::move(done)](Fill fill) {
    auto c = weak.lock();
    if (!c) return;
    if (fill.creative) {
      auto ad = std::make_shared<DrawnAppOpen>(weak, std::move(*fill.creative), fill.show_fails);
      c->post([done, ad] { done(ad, std::nullopt); });
    } else {
      c->post([done, msg = fill.error] { done(nullptr, AdError{msg}); });
    }
  });
}

std::shared_ptr<NativeAdLoader> DrawnAdNetwork::create_native_loader(std::string unit_id) {
  return std::make_shared<DrawnNativeLoader>(core_, std::move(unit_id));
}

std::optional<Format> DrawnAdNetwork::showing() const {
  if (!core_->showing) return std::nullopt;
  return core_->showing->format;
}

bool DrawnAdNetwork::close_showing() {
  if (!core_->showing) return false;
  const void* key = core_->showing->key;
  if (auto surf = core_->surface.lock()) surf->dismiss(key);
  return core_->close(key);
}

bool DrawnAdNetwork::finish_showing() { return core_->showing && core_->watch(core_->showing->key); }

int DrawnAdNetwork::banners_shown() const { return static_cast<int>(core_->banners.size()); }

}  // namespace eng::ads
