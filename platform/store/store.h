// A persistent key-value store of integers.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Log;

class Store {
 public:
  virtual ~Store() = default;
  std::optional<int> get(std::string_view key) const;
  int get_int(std::string_view key, int fallback = 0) const { return get(key).value_or(fallback); }
  bool has_key(std::string_view key) const { return get(key).has_value(); }
  // Writes go to storage at once (see FileStore).
  void set_int(std::string_view key, int value);
  void delete_key(std::string_view key);
  const std::map<std::string, int, std::less<>>& values() const { return values_; }

 protected:
  virtual void save() {}
  std::map<std::string, int, std::less<>> values_;
};

// Kept in memory only: tests and the headless runner.
class MemoryStore : public Store {};

// Kept in a file. Each write goes to a temporary file beside it, is flushed and synced, then
// renamed over the old one, so a crash never leaves a half-written file. A missing file reads
// as empty; a corrupt one reads as empty with one log line.
class FileStore : public Store {
 public:
  FileStore(std::filesystem::path file, Log& log);
  const std::filesystem::path& file() const { return file_; }

  // "$XDG_DATA_HOME/<app>/store.txt", else "$HOME/.local/share/<app>/store.txt".
  static std::filesystem::path default_path(std::string_view app);

 protected:
  void save() override;

 private:
  void load();
  std::filesystem::path file_;
  Log& log_;
};

}  // namespace eng
