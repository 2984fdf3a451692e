// Answers set by a test: per ad-unit id or per format, fill, no fill, a creative that fails to
// show, or no answer at all, each after a latency of real time. Unset loads fill at once.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/drawn_network.h"

namespace eng {
class World;
}

namespace eng::ads {

struct Answer {
  enum class Kind { Fill, NoFill, ShowFails, Never };
  Kind kind = Kind::Fill;
  float latency = 0;             // real seconds before the answer
  std::string message = "No fill";  // the failure's text for NoFill
  Creative creative{};           // a fill's fields (format and unit id are filled in)

  static Answer fill(float latency = 0) { return {Kind::Fill, latency}; }
  static Answer no_fill(std::string msg = "No fill", float latency = 0) { return {Kind::NoFill, latency, std::move(msg)}; }
  static Answer show_fails() { return {Kind::ShowFails}; }
  static Answer never() { return {Kind::Never}; }
};

class ScriptedSource : public AdSource {
 public:
  explicit ScriptedSource(World& world) : world_(world) {}

  // The start: after `latency` real seconds, or never.
  void set_start(float latency, bool never = false) {
    start_latency_ = latency;
    start_never_ = never;
  }
  // The answer for every load of a format, or of one unit id (the id wins).
  void answer(Format format, Answer a) { by_format_[format] = std::move(a); }
  void answer_for(const std::string& unit_id, Answer a) { by_id_[unit_id] = std::move(a); }
  // The next answer for one unit id, used once, before the standing ones.
  void queue_for(const std::string& unit_id, Answer a) { queued_[unit_id].push_back(std::move(a)); }
  // Answers every load still waiting (Never included) with a failure, as going offline would.
  void fail_waiting(const std::string& message);
  std::size_t waiting() const { return waiting_.size(); }

  void start(std::function<void()> done) override;
  void fetch(Format format, const std::string& unit_id, const AdRequest& request,
             std::function<void(Fill)> done) override;

 private:
  Answer pick(Format format, const std::string& unit_id);
  void after(float latency, std::function<void()> f);

  World& world_;
  float start_latency_ = 0;
  bool start_never_ = false;
  std::map<Format, Answer> by_format_;
  std::map<std::string, Answer> by_id_;
  std::map<std::string, std::deque<Answer>> queued_;
  std::map<int, std::function<void(Fill)>> waiting_;  // loads not yet answered, by number
  int next_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng::ads
