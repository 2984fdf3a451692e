// The back key goes to the topmost open panel first. Panels that answer it (the parental
// gate, a full-screen ad, the rating prompt) push a handler when they open and remove it when
// they close; the most recently pushed handler is asked first. Only when none is left does the
// exit dialog slide in.
//
// A handler runs once per press and is removed before it runs, so it may close its panel (and
// call remove_back_handler) freely. An owner removes its handler when it closes or goes away;
// a component owner that is destroyed first is skipped rather than called.
#pragma once

#include <functional>

namespace eng {
class Component;
class World;
}  // namespace eng

namespace ts {

// Pushing again for an owner that has a handler moves it to the top with the new action.
void push_back_handler(eng::World& world, const void* owner, std::function<void()> on_back);
void push_back_handler(eng::World& world, const eng::Component* owner, std::function<void()> on_back);
void remove_back_handler(eng::World& world, const void* owner);
// Called by the exit dialog's back-key check: true when an open panel took the key.
bool answer_back_key(eng::World& world);
// How many handlers wait (tests, the dump).
int back_handler_count(eng::World& world);

}  // namespace ts
