// One low-priority worker thread that makes things ahead of their first use: pictures' pixels
// and sounds' samples. Each job makes one object ready through that object's own thread-safe
// way of making itself, so the main thread may ask for the same object at any time and simply
// gets it made (or waits for the worker to finish it). Jobs never touch the scene.
#pragma once

#include <cstddef>
#include <memory>

namespace eng::background {

// Queues `make(owner)` to run on the worker, in the order queued. The job holds its owner weakly:
// one whose owner is gone by then is dropped unrun.
using Make = void (*)(void* owner);
void queue(const std::shared_ptr<void>& owner, Make make);

// Queues `make(owner)` ahead of every job waiting: something on screen (or heard) waits for it.
void queue_first(const std::shared_ptr<void>& owner, Make make);

// Starts the worker (once; later calls do nothing). Until then jobs only wait in the queue,
// so runs that never start it (tests, the headless runner) make everything on first use.
void start();

// Runs every job queued so far: waits for the worker once started, else runs them here.
// For tests and benchmarks.
void drain();

// Jobs waiting, for tests.
std::size_t waiting();

}  // namespace eng::background
