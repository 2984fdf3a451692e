/*
 * Keeps one list of back actions per world, on a component found through its object's name.
 * Pushing drops the owner's earlier entry and appends the new one, so the end of the list is the
 * top; answering takes entries from that end until one can be used. Only pushing creates the list;
 * the other calls leave a world without one as it is.
 */
#include "common/back_key.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace ts {

namespace {

// The world's handlers live on an inactive root of their own, so that they go with the world
// and survive scene loads like the panels that push them.
constexpr std::string_view kHandlersObject = "BackKeyHandlers";

class BackKeyHandlers : public eng::Component {
  ENG_COMPONENT(BackKeyHandlers)
 public:
  struct Entry {
    const void* owner = nullptr;
    bool component_owner = false;
    eng::Ref<eng::Component> component;  // for a component owner: skipped once it is gone
    std::function<void()> on_back;
  };
  std::vector<Entry> entries;  // oldest first
};

BackKeyHandlers* handlers(eng::World& world, bool make) {
  if (eng::Object* o = world.find_any(kHandlersObject))
    if (auto* h = o->get<BackKeyHandlers>()) return h;
  if (!make) return nullptr;
  eng::Object& o = world.create(std::string(kHandlersObject));
  o.set_active(false);
  o.dont_destroy_on_load();
  return &o.add<BackKeyHandlers>();
}

void push(eng::World& world, BackKeyHandlers::Entry e) {
  BackKeyHandlers* h = handlers(world, true);
  // Erasing before appending keeps at most one entry per owner: after pushes for A, B and A again
  // the list is B, A.
  std::erase_if(h->entries, [&](const BackKeyHandlers::Entry& x) { return x.owner == e.owner; });
  h->entries.push_back(std::move(e));
}

}  // namespace

void push_back_handler(eng::World& world, const void* owner, std::function<void()> on_back) {
  push(world, {.owner = owner, .component_owner = false, .component = {}, .on_back = std::move(on_back)});
}

// A pointer to a component type picks this overload over the const void* one, which is how the
// entry gets a handle that can tell when its owner is gone.
void push_back_handler(eng::World& world, const eng::Component* owner, std::function<void()> on_back) {
  auto* c = const_cast<eng::Component*>(owner);
  push(world,
       {.owner = owner, .component_owner = true, .component = c->ref<eng::Component>(), .on_back = std::move(on_back)});
}

void remove_back_handler(eng::World& world, const void* owner) {
  if (BackKeyHandlers* h = handlers(world, false))
    std::erase_if(h->entries, [&](const BackKeyHandlers::Entry& x) { return x.owner == owner; });
}

bool answer_back_key(eng::World& world) {
  BackKeyHandlers* h = handlers(world, false);
  while (h && !h->entries.empty()) {
    // Taken out of the list before the call, because the action may push or remove handlers and so
    // change the list.
    BackKeyHandlers::Entry e = std::move(h->entries.back());
    h->entries.pop_back();
    if (e.component_owner && (!e.component || e.component->destroyed())) continue;
    // An entry with an empty action still uses up the key press.
    if (e.on_back) e.on_back();
    return true;
  }
  return false;
}

// Entries of destroyed components count until answer_back_key reaches and drops them.
int back_handler_count(eng::World& world) {
  BackKeyHandlers* h = handlers(world, false);
  return h ? static_cast<int>(h->entries.size()) : 0;
}

}  // namespace ts
