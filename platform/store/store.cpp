#include "platform/store/store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "platform/log/log.h"

namespace eng {

namespace {
constexpr const char* kHeader = "tinyshores-store 1";

// Keys are written one per line as "key<TAB>value"; keys holding tabs or newlines are refused
// so that a key can never break the file's format.
bool key_ok(std::string_view key) {
  return !key.empty() && key.find_first_of("\t\n\r") == std::string_view::npos;
}
}  // namespace

std::optional<int> Store::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void Store::set_int(std::string_view key, int value) {
  if (!key_ok(key)) return;
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  save();
}

void Store::delete_key(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

FileStore::FileStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { load(); }

std::filesystem::path FileStore::default_path(std::string_view app) {
  std::filesystem::path base;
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
  std::ifstream in(file_);
  if (!in) return;  // no file yet: empty
  std::string line;
  std::map<std::string, int, std::less<>> values;
  bool ok = static_cast<bool>(std::getline(in, line)) && line == kHeader;
  while (ok && std::getline(in, line)) {
    if (line.empty()) continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) {
      ok = false;
      break;
    }
    const std::string num = line.substr(tab + 1);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(num.c_str(), &end, 10);
    if (num.empty() || end != num.c_str() + num.size() || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
      ok = false;
      break;
    }
    values[line.substr(0, tab)] = static_cast<int>(v);
  }
  if (!ok) {
    log_.warn("store: " + file_.filename().string() + " is unreadable, starting empty");
    return;
  }
  values_ = std::move(values);
}

void FileStore::save() {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [k, v] : values_) text += k + "\t" + std::to_string(v) + "\n";

  const std::filesystem::path tmp = file_.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    log_.warn("store: cannot write " + tmp.filename().string());
    return;
  }
  const char* p = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok || std::rename(tmp.c_str(), file_.c_str()) != 0) {
    std::filesystem::remove(tmp, ec);
    log_.warn("store: saving " + file_.filename().string() + " failed");
  }
}

}  // namespace eng
