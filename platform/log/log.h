// The device log. Lines are kept (tests and the scene dump read them) and, when echo is on,
// also written to standard error.
#pragma once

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
  void write(LogLevel level, std::string_view text);
  void debug(std::string_view t) { write(LogLevel::Debug, t); }
  void info(std::string_view t) { write(LogLevel::Info, t); }
  void warn(std::string_view t) { write(LogLevel::Warning, t); }
  void error(std::string_view t) { write(LogLevel::Error, t); }
  // A warning written the first time this exact text comes up only, so that a fault met
  // every frame or every tap (a message nobody takes) gives one line, not a flood.
  void warn_once(std::string_view t);

  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view text) const;  // any line containing `text`
  std::size_t count(std::string_view text) const;
  void clear() {
    lines_.clear();
    once_.clear();
  }
  void set_echo(bool on) { echo_ = on; }
  // Keeps at most this many lines (oldest dropped), so a long session does not grow without end.
  void set_capacity(std::size_t n) { capacity_ = n; }

 private:
  std::vector<LogLine> lines_;
  bool echo_ = false;
  std::size_t capacity_ = 10000;
  std::unordered_set<std::string> once_;
};

const char* level_name(LogLevel level);

}  // namespace eng
