/*
 * Keeps integers under string keys and writes them to a small text file. Loading runs from the
 * FileStore constructor through load() and parse_store_text() into two maps: values_ for numbers
 * and kept_ for lines whose value is no number. set_int() and delete_key() change values_ and then
 * call the virtual save(), which in FileStore builds the whole text with store_text() and replaces
 * the file through a synced temporary and a rename. Each change therefore costs a full rewrite.
 */
#include "platform/store/store.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "platform/log/log.h"
#include "platform/store/write_all.h"

namespace eng {

namespace {
constexpr std::string_view kHeader = "tinyshores-store 1";
constexpr std::string_view kTempMark = ".tmp.";            // store.txt.tmp.XXXXXX
constexpr auto kStaleTemp = std::chrono::minutes(10);      // a temporary this old lost its writer
constexpr std::size_t kMaxProblemLines = 5;               // per load; the rest are counted

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as control
// bytes, which would refuse UTF-8 keys.
bool has_control(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

// Takes the whole string or nothing: "-7" gives -7, while "", "+5", "12x" and a number too large
// for int give nullopt.
std::optional<int> whole_number(std::string_view s) {
  int v = 0;
  if (s.empty()) return std::nullopt;
  const char* b = s.data();
  const char* e = b + s.size();
  if (*b == '+') return std::nullopt;
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e) return std::nullopt;
  return v;
}

// Makes the rename itself durable: the folder's entry is synced too.
bool sync_folder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

bool store_key_ok(std::string_view key) { return !key.empty() && !has_control(key); }

// The last line of a key wins, and a key ends in one map at most: a line giving it 1 and a later
// one giving it x leave it in kept alone.
StoreText parse_store_text(std::string_view text, std::vector<std::string>* problems) {
  StoreText out;
  const auto problem = [&](int line, const std::string& why) {
    if (problems) problems->push_back("line " + std::to_string(line) + ": " + why);
  };
  int line_no = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    ++line_no;
    const std::size_t nl = text.find('\n', pos);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool told = false;  // one problem a line
    // A first line that is not the header is reported, then still read as data, so a number on it
    // is not lost; told stops a second report for it.
    if (line_no == 1) {
      if (line == kHeader) continue;
      problem(1, "no store header");
      told = true;
    }
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) {
      if (!told) problem(line_no, "not a key and a value");
      continue;
    }
    const std::string_view key = line.substr(0, tab), value = line.substr(tab + 1);
    if (has_control(key) || has_control(value)) {
      if (!told) problem(line_no, "control bytes");
      continue;
    }
    if (auto v = whole_number(value)) {
      out.values[std::string(key)] = *v;
      out.kept.erase(std::string(key));
    } else {
      if (!told) problem(line_no, "the value of " + std::string(key) + " is not a whole number; kept as it is");
      out.values.erase(std::string(key));
      out.kept[std::string(key)] = std::string(value);
    }
  }
  return out;
}

std::string store_text(const StoreText& s) {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [k, v] : s.values) text += k + "\t" + std::to_string(v) + "\n";
  // Kept lines come after the numbers, and parse_store_text lets the later line win, so a kept
  // line of a key that also has a number must be left out or it would replace the number.
  for (const auto& [k, v] : s.kept)
    if (!s.values.count(k)) text += k + "\t" + v + "\n";
  return text;
}

std::optional<int> Store::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void Store::set_int(std::string_view key, int value) {
  if (!store_key_ok(key)) return;
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  forget_kept(key);
  save();
}

void Store::delete_key(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

FileStore::FileStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
  load();
  remove_stale_temporaries();
}

std::filesystem::path FileStore::default_path(std::string_view app) {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is ignored, since it would make the store depend on the working
  // directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') {
    base = x;
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = std::filesystem::path(h) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / std::string(app) / "store.txt";
}

void FileStore::load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // no file yet: empty
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  StoreText s = parse_store_text(text.str(), &problems);
  const std::string name = file_.filename().string();
  for (std::size_t i = 0; i < problems.size() && i < kMaxProblemLines; ++i)
    log_.warn("store: " + name + ": " + problems[i]);
  if (problems.size() > kMaxProblemLines)
    log_.warn("store: " + name + ": " + std::to_string(problems.size() - kMaxProblemLines) + " more lines skipped");
  values_ = std::move(s.values);
  kept_ = std::move(s.kept);
}

void FileStore::remove_stale_temporaries() {
  std::error_code ec;
  const std::string prefix = file_.filename().string() + std::string(kTempMark);
  const auto now = std::filesystem::file_time_type::clock::now();
  for (std::filesystem::directory_iterator it(file_.parent_path().empty() ? "." : file_.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.rfind(prefix, 0) != 0) continue;
    std::error_code e2;
    const auto t = it->last_write_time(e2);
    // The age test spares the temporary of another instance that is saving now; a file whose time
    // cannot be read stays too.
    if (!e2 && now - t > kStaleTemp) std::filesystem::remove(it->path(), e2);
  }
}

void FileStore::forget_kept(std::string_view key) {
  if (auto it = kept_.find(key); it != kept_.end()) kept_.erase(it);
}

void FileStore::save() {
  std::error_code ec;
  const std::filesystem::path dir = file_.parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  const std::string text = store_text({values_, kept_});
  const std::string name = file_.filename().string();

  // A name of its own: another instance saving at the same moment has its own temporary.
  std::string tmp = file_.string() + std::string(kTempMark) + "XXXXXX";
  // mkostemp writes the chosen name into tmp in place, so the rename and the removal below use the
  // real one. The temporary shares the folder with the store because a rename replaces a file
  // atomically within one file system.
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    log_.warn("store: cannot write " + name);
    return;
  }
  bool ok = write_all(fd, text);
  // Synced before the rename; otherwise a crash could leave the store's name on data that never
  // reached the disk.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), file_.c_str()) != 0) ok = false;
  if (!ok) {
    // The old file is still in place and values_ keeps the change, so the next save writes it
    // again.
    std::filesystem::remove(tmp, ec);
    log_.warn("store: saving " + name + " failed");
    return;
  }
  if (!sync_folder(dir)) log_.warn("store: cannot sync the folder of " + name);
}

}  // namespace eng
