#include "platform/log/log.h"

#include <cstdio>

namespace eng {

const char* level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view text) {
  if (lines_.size() >= capacity_ && !lines_.empty()) lines_.erase(lines_.begin());
  lines_.push_back({level, std::string(text)});
  if (echo_) std::fprintf(stderr, "%s %.*s\n", level_name(level), static_cast<int>(text.size()), text.data());
}

void Log::warn_once(std::string_view t) {
  if (!once_.emplace(t).second) return;
  warn(t);
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

std::size_t Log::count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace eng
