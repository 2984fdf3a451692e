/*
 * Runs queued jobs on one idle-priority thread, or inside drain on the caller's thread if the
 * worker was never started. The public functions forward to a single Worker, whose mutex guards
 * the queue and its flags. A job is popped under the lock and run outside it, with its owner held
 * for the length of the call. wake_ tells the worker of new jobs or of stopping; idle_ tells drain
 * that the queue is empty and nothing is running.
 */
#include "platform/jobs/background.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace eng::background {

namespace {

constexpr std::size_t kPruneFirst = 1024;  // queue length at which jobs of gone owners are first dropped

struct Job {
  std::weak_ptr<void> owner;
  Make make = nullptr;
};

// Runs only when a core would otherwise idle, so that it never slows the frames down.
void lower_priority() {
#if defined(__linux__)
  sched_param p{};
  p.sched_priority = 0;
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &p);
#endif
}

class Worker {
 public:
  // Jobs still waiting are dropped unrun; a job in progress is finished before join returns.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void queue(const std::shared_ptr<void>& owner, Make make, bool first) {
    {
      std::lock_guard lock(mutex_);
      if (jobs_.size() >= prune_at_) prune();
      if (first) {
        jobs_.push_front({owner, make});
      } else {
        jobs_.push_back({owner, make});
      }
    }
    wake_.notify_one();
  }

  void start() {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }

  void drain() {
    std::unique_lock lock(mutex_);
    if (thread_.joinable()) {
      idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
      return;
    }
    while (!jobs_.empty()) {
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      // Run unlocked, so that make may itself queue jobs; the loop then picks those up too.
      if (std::shared_ptr<void> owner = job.owner.lock()) job.make(owner.get());
      lock.lock();
    }
  }

  std::size_t waiting() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
  }

 private:
  // Jobs of gone owners (worlds of finished tests) would otherwise pile up while no worker runs.
  void prune() {
    std::erase_if(jobs_, [](const Job& j) { return j.owner.expired(); });
    // If 1500 jobs survive, the next prune comes at 3000, so a long queue of live jobs is not
    // scanned on every call.
    prune_at_ = std::max(kPruneFirst, jobs_.size() * 2);
  }

  void run() {
    lower_priority();
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      // Set under the same lock as the pop, or drain could see an empty queue while this job has
      // yet to run.
      busy_ = true;
      lock.unlock();
      if (std::shared_ptr<void> owner = job.owner.lock()) job.make(owner.get());
      lock.lock();
      busy_ = false;
      if (jobs_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::size_t prune_at_ = kPruneFirst;
  std::thread thread_;
  bool busy_ = false;
  bool stop_ = false;
};

Worker& worker() {
  static Worker w;
  return w;
}

}  // namespace

void queue(const std::shared_ptr<void>& owner, Make make) {
  if (owner && make) worker().queue(owner, make, false);
}
void queue_first(const std::shared_ptr<void>& owner, Make make) {
  if (owner && make) worker().queue(owner, make, true);
}
void start() { worker().start(); }
void drain() { worker().drain(); }
std::size_t waiting() { return worker().waiting(); }

}  // namespace eng::background
