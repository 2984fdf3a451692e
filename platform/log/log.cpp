/*
 * Keeps log lines in a ring and passes each on to standard error and a listener where these are
 * set. While the ring grows, head_ stays 0 and lines are appended; once it is full, each write
 * replaces the oldest line and moves head_ on, and at() counts from head_ to give oldest first.
 * EchoOnce has the form of such a listener and filters what it prints.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>

namespace eng {

namespace {
constexpr std::size_t kMaxKinds = 256;  // kinds of failure remembered by EchoOnce
}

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
  if (capacity_ > 0) {
    if (ring_.size() < capacity_) {
      ring_.push_back({level, std::string(text)});
      ++size_;
    } else {
      // With capacity 3, the fourth line goes into slot 0 and head_ becomes 1, so the second line
      // is now the oldest.
      LogLine& slot = ring_[head_];
      slot.level = level;
      slot.text.assign(text);
      head_ = (head_ + 1) % ring_.size();
    }
  }
  if (echo_) std::fprintf(stderr, "%s %.*s\n", level_name(level), static_cast<int>(text.size()), text.data());
  if (listener_) {
    if (capacity_ > 0) {
      listener_(lines().back());
    } else {
      listener_({level, std::string(text)});
    }
  }
}

void Log::warn_once(std::string_view t) {
  if (!once_.emplace(t).second) return;
  warn(t);
}

// Also forgets the warn_once texts, so each may be written once more.
void Log::clear() {
  ring_.clear();
  head_ = size_ = 0;
  once_.clear();
}

void Log::set_capacity(std::size_t n) {
  // Keep the newest lines that fit, oldest first again.
  std::vector<LogLine> kept;
  const std::size_t keep = std::min(n, size_);
  kept.reserve(keep);
  // at() reads the old ring_ and head_, so the copying comes before either changes. With 5 lines
  // and n = 3, indexes 2 to 4 are kept.
  for (std::size_t i = size_ - keep; i < size_; ++i) kept.push_back(at(i));
  ring_ = std::move(kept);
  head_ = 0;
  size_ = ring_.size();
  capacity_ = n;
}


bool Log::contains(std::string_view text) const { return count(text) > 0; }

std::size_t Log::count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& l : lines())
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

void EchoOnce::operator()(const LogLine& line) {
  if (line.level != LogLevel::Warning && line.level != LogLevel::Error) return;
  std::string kind;
  for (char c : line.text) {
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (!digit) {
      kind += c;
    } else if (kind.empty() || kind.back() != '#') {
      // A run of digits becomes one '#', so "7 of 12" and "15 of 3" both give "# of #".
      kind += '#';
    }
  }
  // Once kMaxKinds kinds are known, a new kind is not echoed at all.
  if (seen_.size() >= kMaxKinds || std::find(seen_.begin(), seen_.end(), kind) != seen_.end()) return;
  seen_.push_back(kind);
  *to_ << level_name(line.level) << " " << line.text << std::endl;
}

}  // namespace eng
