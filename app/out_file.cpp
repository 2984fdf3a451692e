/*
 * Writes a file under a given folder by way of a temporary one. write_inside checks the name as
 * text, then walks down one open folder at a time, and each later step works relative to the
 * descriptor it holds rather than by full path. Fd owns those descriptors and closes them on early
 * returns. The order write, sync, close, rename matters: the target's name must not point at data
 * that is not yet on disk.
 */
#include "app/out_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/write_all.h"

namespace ts::app {

namespace {

using eng::write_all;

// Atomic, so threads writing at the same time get different temporary names.
std::atomic<unsigned> g_serial{0};

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // Closes the descriptor held so far before taking over the other; the walk down the folders
  // relies on this.
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = o.fd_;
      o.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  // Gives up ownership, so the caller can close the descriptor and see the result while the
  // destructor finds -1.
  int release() {
    const int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

// Reads errno, so it has to come straight after the call that failed.
std::string why(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

bool write_inside(const std::filesystem::path& dir, const std::string& name, std::string_view bytes,
                  std::string& error) {
  std::vector<std::string> parts;
  for (const auto& part : std::filesystem::path(name)) {
    const std::string s = part.string();
    // "./shots/a.png" leaves shots and a.png. A ".." is refused even where the path would end up
    // inside again.
    if (s.empty() || s == ".") continue;
    if (s == ".." || part.has_root_directory()) {
      error = "the file must stay inside the output folder";
      return false;
    }
    parts.push_back(s);
  }
  if (parts.empty()) {
    error = "no file name";
    return false;
  }
  Fd at(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (at.get() < 0) {
    error = why("cannot open the output folder");
    return false;
  }
  // Folder by folder, never through a symbolic link.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    // An existing entry is no failure here; the openat below decides whether it is a real folder.
    if (::mkdirat(at.get(), parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
      error = why("cannot make the folder " + parts[i]);
      return false;
    }
    Fd next(::openat(at.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.get() < 0) {
      error = errno == ELOOP || errno == ENOTDIR ? "refusing " + parts[i] + ": a symbolic link or not a folder"
                                                 : why("cannot open the folder " + parts[i]);
      return false;
    }
    at = std::move(next);
  }
  const std::string& leaf = parts.back();
  struct stat st {};
  if (::fstatat(at.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode)) {
      error = "refusing " + leaf + ": a symbolic link";
      return false;
    }
    if (S_ISDIR(st.st_mode)) {
      error = leaf + " is a folder";
      return false;
    }
  }
  // It sits in the target's folder because a rename cannot cross file systems. For a.png in
  // process 42 the first name is ".a.png.tmp-42-1".
  const std::string tmp = "." + leaf + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++g_serial);
  Fd out(::openat(at.get(), tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (out.get() < 0) {
    error = why("cannot write");
    return false;
  }
  bool ok = write_all(out.get(), bytes) && ::fsync(out.get()) == 0;
  if (!ok) error = why("cannot write");
  // close can report a late write error, so its result counts too. An earlier error keeps its
  // message.
  if (::close(out.release()) != 0 && ok) {
    ok = false;
    error = why("cannot write");
  }
  if (ok && ::renameat(at.get(), tmp.c_str(), at.get(), leaf.c_str()) != 0) {
    ok = false;
    error = why("cannot rename the written file");
  }
  if (!ok) {
    ::unlinkat(at.get(), tmp.c_str(), 0);
    return false;
  }
  ::fsync(at.get());
  return true;
}

}  // namespace ts::app
