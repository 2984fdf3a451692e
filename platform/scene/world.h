// The world: owns the scene graph and the engine services, and runs one frame in a fixed order.
//
// One frame (World::step), in order:
//   1. clock advance (game delta = real delta x time scale)
//   2. pointer down / up dispatch to the pressed object's components (while the game is
//      frozen, see platform/time/pause.h, a press reaches UI buttons only)
//   3. fixed physics steps of 0.02 s game time, each followed by its contact events
//   4. start (first frame only) and update of every enabled, active component, in creation order;
//      only components whose class has the phase are visited
//   5. pointer drag to the pressed object while the pointer is held (not while frozen)
//   6. asynchronous completions: web requests polled (their answers handled), then what was
//      posted (ad events), in the order it was posted
//   7. delayed calls and timed sequences
//   8. tweens
//   9. deferred destroys flushed
//  10. per-frame input edges cleared
// Drawing is the host's business, after step().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/net/reachability.h"
#include "platform/render/sorting.h"
#include "platform/scene/object.h"
#include "platform/scene/phase_list.h"

namespace eng {

class Clock;
class Scheduler;
class TweenManager;
class Physics;
class Input;
class Audio;
class Log;
class Store;
class Camera;
class Button;
class PauseArbiter;
class Screens;
namespace ads {
class AdNetwork;
}  // namespace ads
namespace net {
class Http;
}

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// What the platform offers beyond the scene: orientation, quitting, opening addresses.
struct AppState {
  enum class Orientation { Any, LandscapeLeft, LandscapeRight, Portrait };
  Orientation orientation = Orientation::Any;
  bool quit_requested = false;
};

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // Objects. New objects are active; with a parent they sit at its origin (local position zero).
  Object& create(std::string name, Object* parent = nullptr);
  // Copies a template object with its children and components (components that cannot be
  // copied are left out). The copy is named as the template plus "(Clone)".
  Object& instantiate(const Object& original, Object* parent = nullptr);
  void destroy(Object& obj);             // at the end of the frame
  void destroy(Component& c);            // at the end of the frame
  void destroy_immediate(Object& obj);   // now; do not use the object afterwards
  void destroy_immediate(Component& c);
  // Destroys every root that does not survive loads, then runs `build` as a scene build.
  void load_scene(const std::function<void(World&)>& build);

  // While a build is open, adding components runs no hooks; end_build awakes and enables
  // everything that is active, in hierarchy order, as a scene load does.
  void begin_build();
  void end_build();
  bool building() const { return build_depth_ > 0; }

  const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }

  // Finding. Only objects active in the scene are found; a failed find returns null.
  Object* find(std::string_view name) const;
  Object* find_with_tag(std::string_view tag) const;
  // Includes inactive objects; for tools, tests and the scene check.
  Object* find_any(std::string_view name) const;
  template <class T>
  T* find_component() const {  // the first active one in hierarchy order
    for (const auto& r : roots_)
      if (T* t = r->get_in_children_first<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_components(bool include_inactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_) r->get_in_children(out, include_inactive);
    return out;
  }
  // Every live component of the named class on an active object, as "call CLASS OP" needs.
  std::size_t send_to_class(std::string_view type_name, std::string_view op, std::optional<int> arg);

  // Cameras register themselves; the main camera is the first active one tagged "MainCamera".
  Camera* main_camera() const;
  void register_camera(Camera* c);
  void unregister_camera(Camera* c);

  // Viewport in pixels (the 3:2 area the game draws into).
  int screen_width() const { return screen_w_; }
  int screen_height() const { return screen_h_; }
  // Also the pointer's bounds: input is clamped to the view before any conversion.
  void set_screen_size(int w, int h);

  // One frame of `real_dt` seconds.
  void step(float real_dt);

  // Queues the completion of asynchronous work (a network answer, an ad event) to run in the
  // completions phase of the next frame, on the frame's thread. Safe from any thread; a
  // completion posted while completions run waits for the following frame.
  void post_completion(std::function<void()> done);
  std::size_t pending_completions() const;

  // Services.
  Clock& clock() { return *clock_; }
  Scheduler& scheduler() { return *scheduler_; }
  TweenManager& tweens() { return *tweens_; }
  Physics& physics() { return *physics_; }
  Input& input() { return *input_; }
  Audio& audio() { return *audio_; }
  PauseArbiter& pause() { return *pause_; }
  Log& log() { return *log_; }
  Store& store() { return *store_; }
  void set_store(std::unique_ptr<Store> store);
  AppState& app() { return app_; }
  // The ad network; by default one that never becomes ready (no ads), until the host sets one.
  ads::AdNetwork& ads() { return *ads_; }
  void set_ads(std::unique_ptr<ads::AdNetwork> network);
  Screens& screens() { return *screens_; }
  // Web requests; polled in the completions phase with what reachability reports.
  net::Http& http() { return *http_; }
  Reachability& reachability() { return reachability_; }
  const Reachability& reachability() const { return reachability_; }
  // The game's sorting layers, back to front; the game gives them before its first draw.
  SortingLayers& sorting_layers() { return sorting_layers_; }
  const SortingLayers& sorting_layers() const { return sorting_layers_; }
  std::mt19937& rng() { return rng_; }
  void seed(std::uint32_t s) { rng_.seed(s); }
  // Integer range excludes the upper end; real range includes both ends.
  int random_int(int lo, int hi_exclusive);
  float random_real(float lo, float hi);

  // Pointer capture: the object the pointer went down on, if any.
  Object* pressed_object() const { return pressed_.get(); }
  // Ends the press now, as a release would, when the object it went down on lies under `root`
  // (itself included): what the finger carries is let go before that part of the scene is
  // hidden. The rest of that press reaches no object.
  void end_press_within(Object& root);

 private:
  friend class Object;
  friend class Component;

  void activate_subtree(Object& obj, bool active);
  void wake(Object& obj);
  void index_add(Object& obj);
  void index_remove(Object& obj);
  void register_component(const std::shared_ptr<Component>& c);
  void set_live(Component& c, bool live);  // keeps the phase lists in step
  void component_became_enabled(Component& c);
  void component_became_disabled(Component& c);
  void run_destroy(Object& obj);
  void run_destroy(Component& c);
  void detach_from_parent(Object& obj);
  void flush_destroys();
  void dispatch_pointer_edges();
  void dispatch_pointer_drag();
  void send_pointer(Object& obj, void (Component::*hook)());
  void run_updates();
  void run_completions();
  std::shared_ptr<Object> clone_tree(const Object& original, Object* parent);

  std::vector<std::shared_ptr<Object>> roots_;
  std::unordered_map<std::string, std::vector<Object*>, StringHash, std::equal_to<>> by_name_;
  std::vector<Component*> registry_;  // creation order; null where destroyed
  std::size_t registry_holes_ = 0;
  std::uint64_t next_component_order_ = 1;
  PhaseList starting_;  // live, not yet started, with a start or update phase
  PhaseList updating_;  // live, started, with an update phase
  std::vector<Ref<Object>> destroy_objects_;
  std::vector<Ref<Component>> destroy_components_;
  std::vector<Camera*> cameras_;
  std::uint64_t next_serial_ = 1;
  int build_depth_ = 0;
  int screen_w_ = 1200;
  int screen_h_ = 800;
  Ref<Object> pressed_;
  Ref<Button> pressed_button_;
  float fixed_acc_ = 0;
  mutable std::mutex completions_mutex_;
  std::vector<std::function<void()>> completions_;  // posted, not yet run
  std::vector<std::function<void()>> running_;      // the batch of the current frame
  AppState app_;
  Reachability reachability_;
  SortingLayers sorting_layers_;
  std::mt19937 rng_{1};

  std::unique_ptr<Log> log_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<PauseArbiter> pause_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Screens> screens_;
  std::unique_ptr<ads::AdNetwork> ads_;
  std::unique_ptr<net::Http> http_;
};

}  // namespace eng
