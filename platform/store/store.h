// A persistent key-value store of integers.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // A key the game writes is its own from then on: a kept line of that key is dropped.
  virtual void forget_kept(std::string_view) {}
  std::map<std::string, int, std::less<>> values_;
};

// Kept in memory only: tests and the headless runner.
class MemoryStore : public Store {};

// The store file's text: a header line, then one "key<TAB>value" line per key.
struct StoreText {
  std::map<std::string, int, std::less<>> values;
  // Lines with a key whose value is not a whole number this game reads (written by another
  // version, say): kept word for word, so a save does not lose them.
  std::map<std::string, std::string, std::less<>> kept;
};

// Reads every good line of a store file; CRLF line ends are accepted. Each line that cannot
// be read at all (no key, control bytes) or a missing header adds a problem (its line number
// and why) and is skipped; the rest is read as if it were not there.
StoreText parse_store_text(std::string_view text, std::vector<std::string>* problems = nullptr);
// The file's text for these values and kept lines; parse_store_text reads it back the same.
std::string store_text(const StoreText& s);
// A key that can be written and read back: not empty, no tab, line end or other control byte.
bool store_key_ok(std::string_view key);

// Kept in a file. Each save goes to a temporary file of its own beside it (two instances of
// the game never share one), is flushed and synced, renamed over the old one, and the folder
// is synced, so a crash never leaves a half-written file and the file is always one writer's
// values whole. A missing file reads as empty; a damaged one keeps its good lines, with a log
// line for what was skipped.
class FileStore : public Store {
 public:
  FileStore(std::filesystem::path file, Log& log);
  const std::filesystem::path& file() const { return file_; }
  // Lines of the file kept word for word (see StoreText).
  const std::map<std::string, std::string, std::less<>>& kept() const { return kept_; }

  // "$XDG_DATA_HOME/<app>/store.txt", else "$HOME/.local/share/<app>/store.txt".
  static std::filesystem::path default_path(std::string_view app);

 protected:
  void save() override;
  void forget_kept(std::string_view key) override;

 private:
  void load();
  void remove_stale_temporaries();
  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, std::string, std::less<>> kept_;
};

}  // namespace eng
