/*
 * Answers ad loads from a prepared script instead of a server. fetch() picks the answer at once,
 * parks the callback in waiting_ under a number and, unless the answer is Never, starts a timer
 * that takes the callback out and runs it. fail_waiting() empties the same map, so a timer that
 * fires afterwards finds nothing and no load is answered twice.
 */
#include "platform/ads/scripted_source.h"

#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace eng::ads {

namespace {
// Re-posts itself each frame until `due` real seconds; the source may be gone by then.
void run_at(World& world, double due, std::weak_ptr<int> alive, std::function<void()> f) {
  world.post_completion([&world, due, alive, f = std::move(f)]() mutable {
    if (alive.expired()) return;
    // The tiny slack lets a clock that is a rounding error short of `due` count as there.
    if (world.clock().real_time() + 1e-9 < due) {
      run_at(world, due, alive, std::move(f));
      return;
    }
    f();
  });
}
}  // namespace

void ScriptedSource::after(float latency, std::function<void()> f) {
  run_at(world_, world_.clock().real_time() + latency, alive_, std::move(f));
}

void ScriptedSource::start(std::function<void()> done) {
  if (start_never_) return;
  after(start_latency_, std::move(done));
}

Answer ScriptedSource::pick(Format format, const std::string& unit_id) {
  // A used-up queue stays in the map, so its emptiness is tested before falling back to the id,
  // then the format, then an instant fill.
  if (auto q = queued_.find(unit_id); q != queued_.end() && !q->second.empty()) {
    Answer a = std::move(q->second.front());
    q->second.pop_front();
    return a;
  }
  if (auto i = by_id_.find(unit_id); i != by_id_.end()) return i->second;
  if (auto f = by_format_.find(format); f != by_format_.end()) return f->second;
  return Answer::fill();
}

void ScriptedSource::fetch(Format format, const std::string& unit_id, const AdRequest& /*request*/,
                           std::function<void(Fill)> done) {
  Answer a = pick(format, unit_id);
  const int n = next_++;
  waiting_[n] = std::move(done);
  // The callback stays in waiting_, where fail_waiting() can still answer it.
  if (a.kind == Answer::Kind::Never) return;
  Fill fill;
  if (a.kind == Answer::Kind::NoFill) {
    fill.error = a.message;
  } else {
    Creative c = a.creative;
    c.format = format;
    c.unit_id = unit_id;
    if (c.headline.empty()) c.headline = "Sea Puzzles";
    fill.creative = std::move(c);
    fill.show_fails = a.kind == Answer::Kind::ShowFails;
  }
  after(a.latency, [this, n, fill = std::move(fill)]() mutable {
    auto it = waiting_.find(n);
    if (it == waiting_.end()) return;
    auto d = std::move(it->second);
    waiting_.erase(it);
    d(std::move(fill));
  });
}

void ScriptedSource::fail_waiting(const std::string& message) {
  // Swapped out first, so a callback that loads again adds to a fresh map and is not failed by
  // this loop.
  auto all = std::exchange(waiting_, {});
  for (auto& [n, d] : all) d(Fill{.creative = std::nullopt, .error = message});
}

}  // namespace eng::ads
