// Scene graph and lifecycle semantics that the game relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace {

using eng::Object;
using eng::Vec3;
using eng::World;

std::vector<std::string>* g_trace = nullptr;

// Records every hook it gets, prefixed with its tag.
class Probe : public eng::Behaviour {
  ENG_COMPONENT(Probe)
 public:
  // Tells several probes apart. On an active object outside a build, awake and enable run inside
  // add, so a tag set on the result comes too late for them and they are logged as "p".
  std::string tag = "p";
  int value = 0;
  void awake() override { log("awake"); }
  void on_enable() override { log("enable"); }
  void start() override { log("start"); }
  void update() override { log("update"); }
  void on_disable() override { log("disable"); }
  void on_destroy() override { log("destroy"); }

  void Ping() { log("Ping"); }
  void Set(int v) {
    value = v;
    log("Set" + std::to_string(v));
  }
  // Maps message names to methods, with or without an int. The result tells the sender whether
  // this component took the message, which is what send_message and send_to_class report on.
  bool receive(std::string_view op, std::optional<int> arg) override {
    static constexpr eng::Op<Probe> ops[] = {{"Ping", &Probe::Ping}, {"Set", &Probe::Set}};
    return eng::dispatch_op(*this, ops, op, arg);
  }

 private:
  void log(const std::string& what) {
    if (g_trace) g_trace->push_back(tag + ":" + what);
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  void frame() { world.step(1.0f / 60.0f); }
  // Hands over what was recorded since the last call and leaves the trace empty. Calls whose
  // result is dropped clear setup noise before the part under test.
  std::vector<std::string> take() { return std::exchange(trace, {}); }

  World world;
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(SceneTest, LifecycleOnActiveObjectRunsAwakeEnableThenStartBeforeFirstUpdate) {
  Object& o = world.create("A");
  o.add<Probe>();
  // Awake and enable have run by the time add returns, while start waits for the next step, just
  // ahead of the first update.
  EXPECT_EQ(take(), (Trace{"p:awake", "p:enable"}));
  frame();
  EXPECT_EQ(take(), (Trace{"p:start", "p:update"}));
  frame();
  EXPECT_EQ(take(), (Trace{"p:update"}));
}

TEST_F(SceneTest, LateActivationDefersAwakeAndActivationChangesToggleEnable) {
  Object& root = world.create("Root");
  // The root is off before the child exists, so the probe lands on an object whose own flag is on
  // but which is inactive through its parent.
  root.set_active(false);
  Object& child = world.create("Child", &root);
  child.add<Probe>();
  frame();
  EXPECT_TRUE(take().empty()) << "nothing runs on an inactive object";

  root.set_active(true);
  // Activation runs the hooks inside set_active; no frame is needed in between.
  EXPECT_EQ(take(), (Trace{"p:awake", "p:enable"}));
  frame();
  EXPECT_EQ(take(), (Trace{"p:start", "p:update"}));

  root.set_active(false);
  EXPECT_EQ(take(), (Trace{"p:disable"}));
  frame();
  EXPECT_TRUE(take().empty());

  root.set_active(true);
  frame();
  EXPECT_EQ(take(), (Trace{"p:enable", "p:update"})) << "awake and start run once only";
}

TEST_F(SceneTest, DisablingAComponentStopsUpdatesOnly) {
  Object& o = world.create("A");
  auto& p = o.add<Probe>();
  frame();
  take();
  p.set_enabled(false);
  frame();
  EXPECT_EQ(take(), (Trace{"p:disable"}));
  p.set_enabled(true);
  frame();
  EXPECT_EQ(take(), (Trace{"p:enable", "p:update"}));
}

TEST_F(SceneTest, SceneBuildWakesEverythingAtTheEndInHierarchyOrder) {
  // Hooks are held back until end_build, which leaves time to set the tags after add and still
  // have awake log them.
  world.begin_build();
  Object& a = world.create("A");
  a.add<Probe>().tag = "a";
  Object& b = world.create("B", &a);
  b.add<Probe>().tag = "b";
  Object& hidden = world.create("Hidden");
  hidden.set_active(false);
  hidden.add<Probe>().tag = "h";
  EXPECT_TRUE(take().empty());
  world.end_build();
  // One object gets both hooks before the next one gets any, parent before child. The hidden probe
  // is absent and still has its awake to come.
  EXPECT_EQ(take(), (Trace{"a:awake", "a:enable", "b:awake", "b:enable"}));
}

TEST_F(SceneTest, FindByNameSeesOnlyActiveObjects) {
  Object& root = world.create("Root");
  Object& hat = world.create("Hat", &root);
  EXPECT_EQ(world.find("Hat"), &hat);
  // The hat's own flag stays on; being under an inactive root is enough to hide it from find, but
  // not from find_any.
  root.set_active(false);
  EXPECT_EQ(world.find("Hat"), nullptr);
  EXPECT_EQ(world.find_any("Hat"), &hat);
  Object& other = world.create("Hat");
  EXPECT_EQ(world.find("Hat"), &other);
  // Two active objects now share the name. The older one wins although it became active again
  // last.
  root.set_active(true);
  EXPECT_EQ(world.find("Hat"), &hat) << "first match in creation order";
  hat.set_name("Cap");
  EXPECT_EQ(world.find("Hat"), &other);
  EXPECT_EQ(world.find("Cap"), &hat);
  EXPECT_EQ(world.find("Nobody"), nullptr);
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoEmpty) {
  Object& o = world.create("Food");
  o.add<Probe>();
  eng::Ref<Object> ref = o.ref();
  frame();
  take();
  // Only marks the object: lookups by name skip it at once, while its hooks and the emptying of
  // refs wait for the step.
  world.destroy(o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(world.find("Food"), nullptr) << "but no longer found";
  frame();
  EXPECT_EQ(take(), (Trace{"p:disable", "p:destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(SceneTest, DestroyingAComponentRemovesItAtTheEndOfTheFrame) {
  Object& o = world.create("A");
  auto& p = o.add<Probe>();
  eng::Ref<Probe> ref = p.ref<Probe>();
  // The same deferral for a single component: get no longer returns it, yet it leaves the object's
  // list only when the frame ends.
  world.destroy(p);
  EXPECT_EQ(o.get<Probe>(), nullptr);
  frame();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(o.components().empty());
}

TEST_F(SceneTest, ImmediateDestroyRunsHooksNow) {
  Object& root = world.create("Root");
  Object& c = world.create("C", &root);
  c.add<Probe>();
  take();
  eng::Ref<Object> ref = c.ref();
  // The object is gone when this returns, so c must not be used afterwards; only the ref can still
  // be asked.
  world.destroy_immediate(c);
  EXPECT_EQ(take(), (Trace{"p:disable", "p:destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(root.child_count(), 0u);
}

TEST_F(SceneTest, ReparentKeepsWorldPositionUnlessToldNot) {
  Object& a = world.create("A");
  a.set_local_position({2, 1, 0});
  a.set_local_scale({2, 2, 1});
  Object& b = world.create("B");
  b.set_local_position({5, 5, 0});
  // The local position is worked out from the kept world one: (5 - 2) / 2 = 1.5 on x. The local
  // scale is halved to cancel the parent's 2, leaving a world scale of 1.
  b.set_parent(&a);
  EXPECT_NEAR(b.position().x, 5, 1e-5);
  EXPECT_NEAR(b.position().y, 5, 1e-5);
  EXPECT_NEAR(b.local_position().x, 1.5f, 1e-5);
  EXPECT_NEAR(b.lossy_scale().x, 1, 1e-5);

  Object& c = world.create("C");
  c.set_local_position({1, 0, 0});
  // With the local position kept, world x becomes 2 + 1 * 2 = 4.
  c.set_parent(&a, false);
  EXPECT_NEAR(c.position().x, 4, 1e-5) << "local kept, so world moves with the parent";
  EXPECT_EQ(a.child(1), &c);
  EXPECT_EQ(c.sibling_index(), 1);
  EXPECT_EQ(a.child(7), nullptr);
}

TEST_F(SceneTest, MirroredParentMirrorsChildren) {
  Object& a = world.create("A");
  // Half a turn about y flips x, so the hand at local 1 stands at world -1. The prop keeps world x
  // 3 under it, which takes a local x of -4.
  a.set_local_euler({0, 180, 0});
  Object& hand = world.create("Hand", &a);
  hand.set_local_position({1, 0, 0});
  EXPECT_NEAR(hand.position().x, -1, 1e-5);
  Object& prop = world.create("Prop");
  prop.set_local_position({3, 2, 0});
  prop.set_parent(&hand);
  EXPECT_NEAR(prop.position().x, 3, 1e-4);
  EXPECT_NEAR(prop.position().y, 2, 1e-4);
}

TEST_F(SceneTest, ReparentingUnderAnInactiveParentDeactivates) {
  Object& off = world.create("Off");
  off.set_active(false);
  Object& o = world.create("O");
  o.add<Probe>();
  take();
  // The object's own flag is untouched; the new parent alone makes it inactive, and disable runs
  // within the call.
  o.set_parent(&off);
  EXPECT_FALSE(o.active_in_hierarchy());
  EXPECT_EQ(take(), (Trace{"p:disable"}));
}

TEST_F(SceneTest, MessagesReachEveryAcceptingComponentAndUnknownOnesAreLogged) {
  Object& o = world.create("Target");
  o.add<Probe>().tag = "a";
  o.add<Probe>().tag = "b";
  take();
  EXPECT_TRUE(o.send_message("Ping"));
  EXPECT_EQ(take(), (Trace{"a:Ping", "b:Ping"}));
  EXPECT_TRUE(o.send_message("Set", 4));
  EXPECT_EQ(o.get<Probe>()->value, 4);
  take();
  EXPECT_FALSE(o.send_message("Nope"));
  EXPECT_EQ(world.log().count("message: Nope has no receiver"), 1u);
  // Counts the components that took the message across the world, here both probes on the one
  // object.
  EXPECT_EQ(world.send_to_class("Probe", "Set", 9), 2u);
}

TEST_F(SceneTest, HierarchySearchIsDepthFirstAndSkipsInactiveUnlessAsked) {
  Object& r = world.create("R");
  r.add<Probe>().tag = "r";
  Object& a = world.create("A", &r);
  Object& a1 = world.create("A1", &a);
  a1.add<Probe>().tag = "a1";
  Object& b = world.create("B", &r);
  b.add<Probe>().tag = "b";
  // Switching A off also hides A1 below it, although A1's own flag is still on.
  a.set_active(false);
  auto tags = [](const std::vector<Probe*>& v) {
    Trace t;
    for (auto* p : v) t.push_back(p->tag);
    return t;
  };
  EXPECT_EQ(tags(r.get_all_in_children<Probe>()), (Trace{"r", "b"}));
  // Asking for inactive ones puts a1 before b: the whole branch under A is walked before its
  // sibling B.
  EXPECT_EQ(tags(r.get_all_in_children<Probe>(true)), (Trace{"r", "a1", "b"}));
  EXPECT_EQ(world.find_component<Probe>()->tag, "r");
}

TEST_F(SceneTest, InstantiateCopiesChildrenComponentsAndFields) {
  Object& tmpl = world.create("IceCream");
  tmpl.set_tag("Food");
  tmpl.set_layer(11);
  tmpl.add<Probe>().value = 7;
  Object& ch = world.create("Scoop", &tmpl);
  ch.set_local_position({0, 0.5f, 0});
  // Drops the template's own awake and enable, so the last expectation shows only the copy's.
  take();
  Object& copy = world.instantiate(tmpl);
  EXPECT_EQ(copy.name(), "IceCream(Clone)");
  EXPECT_EQ(copy.tag(), "Food");
  EXPECT_EQ(copy.layer(), 11);
  ASSERT_NE(copy.get<Probe>(), nullptr);
  EXPECT_EQ(copy.get<Probe>()->value, 7);
  ASSERT_EQ(copy.child_count(), 1u);
  EXPECT_EQ(copy.child(0)->name(), "Scoop");
  EXPECT_FLOAT_EQ(copy.child(0)->local_position().y, 0.5f);
  EXPECT_EQ(take(), (Trace{"p:awake", "p:enable"}));
}

// Runs a hook of the test's choosing in its update, and records the update.
class Actor : public eng::Behaviour {
  ENG_COMPONENT(Actor)
 public:
  std::string tag;
  std::function<void()> act;
  // Records first, then acts. The exchange empties act before the call, so an action runs in one
  // update only, and it lives in a temporary that outlasts the actor should the action destroy it.
  void update() override {
    if (g_trace) g_trace->push_back(tag);
    if (act) std::exchange(act, nullptr)();
  }
};

// A component with no per-frame hooks of its own.
class Idle : public eng::Behaviour {
  ENG_COMPONENT(Idle)
};

TEST_F(SceneTest, UpdatesFollowCreationOrderWhateverHooksChangeMidFrame) {
  std::vector<Actor*> a;
  Object& o = world.create("O");
  for (const char* t : {"a", "b", "c", "d"}) {
    // Objects without an update of their own are created between the actors, so the actors are not
    // neighbours in the world's overall creation order.
    world.create(std::string("Idle") + t).add<Idle>();
    a.push_back(&o.add<Actor>());
    a.back()->tag = t;
  }
  frame();
  take();
  struct Case {
    const char* what;
    std::function<void()> setup;  // before the frame
    int actor;                    // whose update acts
    std::function<void()> act;
    Trace want;
  };
  // The cases share one world and build on each other. The fifth destroys a[0], which dangles from
  // then on, so cases that use it must come earlier, and the last one no longer expects "a".
  const Case cases[] = {
      {"re-enabled keeps its place", [&] { a[1]->set_enabled(false); a[1]->set_enabled(true); }, 0, nullptr,
       {"a", "b", "c", "d"}},
      {"disabled ahead is skipped", nullptr, 0, [&] { a[2]->set_enabled(false); }, {"a", "b", "d"}},
      {"enabled ahead runs this frame", [&] { a[2]->set_enabled(false); }, 1, [&] { a[2]->set_enabled(true); },
       {"a", "b", "c", "d"}},
      {"enabled behind waits a frame", [&] { a[0]->set_enabled(false); }, 2, [&] { a[0]->set_enabled(true); },
       {"b", "c", "d"}},
      {"destroyed behind leaves the rest", nullptr, 2, [&] { world.destroy_immediate(*a[0]); }, {"a", "b", "c", "d"}},
      {"added mid-frame starts next frame", nullptr, 1, [&] { o.add<Actor>().tag = "e"; }, {"b", "c", "d"}},
  };
  for (const Case& k : cases) {
    if (k.setup) k.setup();
    a[static_cast<std::size_t>(k.actor)]->act = k.act;
    frame();
    EXPECT_EQ(take(), k.want) << k.what;
    // Puts every remaining actor back on and lets one frame pass, so leftovers such as a first
    // start or update of a new actor do not reach the next case.
    for (const auto& c : o.components()) c->set_enabled(true);
    frame();
    take();
  }
  // Four actors, less a, plus e.
  EXPECT_EQ(o.components().size(), 4u) << "a destroyed, e added";
}

// Shows in its trace what its settings were when awake ran.
class Configured : public eng::Behaviour {
  ENG_COMPONENT(Configured)
 public:
  int setting = 0;
  // Writes without a null check, so this class needs a fixture that has set g_trace. The number in
  // the entry shows whether configuring came before awake.
  void awake() override { g_trace->push_back("awake" + std::to_string(setting)); }
  void on_enable() override { g_trace->push_back("enable"); }
  void start() override { g_trace->push_back("start"); }
};

TEST_F(SceneTest, BringUpConfiguresFirstThenFollowsTheObjectsState) {
  // make prepares the object's state before the component is added, and then, where given, lifts
  // what was holding the hooks back.
  struct Case {
    const char* what;
    std::function<Object&(World&)> make;
    Trace at_add, after_frame;
    std::function<void(World&, Object&)> then;
    Trace after_then;
  };
  const Case cases[] = {
      {"active", [](World& w) -> Object& { return w.create("A"); }, {"awake7", "enable"}, {"start"}, nullptr, {}},
      {"inactive, later shown", [](World& w) -> Object& {
         Object& o = w.create("A");
         o.set_active(false);
         return o;
       },
       {}, {}, [](World&, Object& o) { o.set_active(true); }, {"awake7", "enable"}},
      {"during a build", [](World& w) -> Object& {
         w.begin_build();
         return w.create("A");
       },
       {}, {}, [](World& w, Object&) { w.end_build(); }, {"awake7", "enable"}},
      {"marked for destruction", [](World& w) -> Object& {
         Object& o = w.create("A");
         w.destroy(o);
         return o;
       },
       {}, {}, nullptr, {}},
  };
  for (const Case& c : cases) {
    World w;
    Object& o = c.make(w);
    // The callback runs before awake, hence "awake7"; configuring after a plain add would give
    // "awake0" on an active object.
    o.add_with<Configured>([](Configured& k) { k.setting = 7; });
    EXPECT_EQ(take(), c.at_add) << c.what;
    if (c.then) {
      c.then(w, o);
      EXPECT_EQ(take(), c.after_then) << c.what;
    }
    w.step(1.0f / 60.0f);
    // Where then brought the component up, only start is left for the frame. The object marked for
    // destruction gets no hook at all.
    EXPECT_EQ(take(), c.then ? Trace{"start"} : c.after_frame) << c.what;
  }

  Object& o = world.create("B");
  Configured& first = o.get_or_add<Configured>();
  // The callback is for new components only, so setting stays 0.
  EXPECT_EQ(&o.get_or_add<Configured>([](Configured& k) { k.setting = 1; }), &first) << "an existing one is kept";
  EXPECT_EQ(first.setting, 0);
}

TEST_F(SceneTest, LoadSceneKeepsSurvivorsOnly) {
  Object& music = world.create("Music");
  music.dont_destroy_on_load();
  world.create("Old");
  // The old scene is already gone when this returns, without a step in between. Music stays
  // because it was marked beforehand.
  world.load_scene([](World& w) { w.create("New"); });
  EXPECT_NE(world.find("Music"), nullptr);
  EXPECT_EQ(world.find("Old"), nullptr);
  EXPECT_NE(world.find("New"), nullptr);
}

}  // namespace
