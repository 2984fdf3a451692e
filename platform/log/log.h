// The device log. The newest lines are kept in a ring of fixed capacity (tests and the scene
// dump read them), so a long session costs the same per line as a short one; when echo is on,
// lines are also written to standard error. A listener sees every line as it is written.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  // The kept lines, oldest first.
  class Lines {
   public:
    class iterator {
     public:
      using value_type = LogLine;
      using difference_type = std::ptrdiff_t;
      using reference = const LogLine&;
      using pointer = const LogLine*;
      using iterator_category = std::forward_iterator_tag;
      iterator() = default;
      iterator(const Log* log, std::size_t i) : log_(log), i_(i) {}
      reference operator*() const { return log_->at(i_); }
      pointer operator->() const { return &log_->at(i_); }
      iterator& operator++() {
        ++i_;
        return *this;
      }
      iterator operator++(int) {
        iterator old = *this;
        ++i_;
        return old;
      }
      bool operator==(const iterator& o) const { return i_ == o.i_; }

     private:
      const Log* log_ = nullptr;
      std::size_t i_ = 0;
    };
    explicit Lines(const Log& log) : log_(log) {}
    iterator begin() const { return {&log_, 0}; }
    iterator end() const { return {&log_, log_.size_}; }
    std::size_t size() const { return log_.size_; }
    bool empty() const { return log_.size_ == 0; }
    const LogLine& operator[](std::size_t i) const { return log_.at(i); }
    const LogLine& back() const { return log_.at(log_.size_ - 1); }

   private:
    const Log& log_;
  };

  void write(LogLevel level, std::string_view text);
  void debug(std::string_view t) { write(LogLevel::Debug, t); }
  void info(std::string_view t) { write(LogLevel::Info, t); }
  void warn(std::string_view t) { write(LogLevel::Warning, t); }
  void error(std::string_view t) { write(LogLevel::Error, t); }
  // A warning written the first time this exact text comes up only, so that a fault met
  // every frame or every tap (a message nobody takes) gives one line, not a flood.
  void warn_once(std::string_view t);

  Lines lines() const { return Lines(*this); }
  bool contains(std::string_view text) const;  // any kept line containing `text`
  std::size_t count(std::string_view text) const;
  void clear();
  void set_echo(bool on) { echo_ = on; }
  // Keeps at most this many lines (oldest dropped), so a long session does not grow without end.
  void set_capacity(std::size_t n);
  std::size_t capacity() const { return capacity_; }
  // Called with every line as it is written (the desktop host echoes failures through it).
  void set_listener(std::function<void(const LogLine&)> listener) { listener_ = std::move(listener); }

 private:
  const LogLine& at(std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }

  std::vector<LogLine> ring_;  // grows to the capacity, then wraps
  std::size_t head_ = 0;       // index of the oldest line once the ring is full
  std::size_t size_ = 0;
  bool echo_ = false;
  std::size_t capacity_ = 10000;
  std::function<void(const LogLine&)> listener_;
  std::unordered_set<std::string> once_;
};

const char* level_name(LogLevel level);

// Echoes warnings and errors to a stream once per kind: a line whose text differs from an
// earlier one only in its numbers counts as the same kind, so a failure repeated every frame
// (or with a changing count) is told once.
class EchoOnce {
 public:
  explicit EchoOnce(std::ostream& to) : to_(&to) {}
  void operator()(const LogLine& line);

 private:
  std::ostream* to_;
  std::vector<std::string> seen_;
};

}  // namespace eng
