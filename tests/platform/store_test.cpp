// The persistent store: round trip, missing and corrupt files, and interrupted writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/log.h"
#include "platform/store/store.h"

namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs side by side out of each other's files.
    dir = fs::temp_directory_path() / ("ts_store_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // Neither directory exists yet, so a first save has to create the missing parents.
    file = dir / "sub" / "store.txt";
  }
  void TearDown() override { fs::remove_all(dir); }
  void write_raw(const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // store opens the file.
    std::ofstream(file) << text;
  }

  fs::path dir, file;
  eng::Log log;
};

TEST_F(StoreTest, RoundTripThroughTheFile) {
  {
    eng::FileStore s(file, log);
    EXPECT_FALSE(s.has_key("rate"));
    EXPECT_EQ(s.get_int("rate"), 0);
    s.set_int("ConsentSet", 1);
    s.set_int("rate", -3);
    s.set_int("rate", 2);
  }
  eng::FileStore again(file, log);
  EXPECT_EQ(again.get_int("ConsentSet"), 1);
  EXPECT_EQ(again.get_int("rate"), 2);
  // The store is still open when the third one reads the file, so a change has to reach the disk
  // at once and not on destruction.
  again.delete_key("rate");
  eng::FileStore third(file, log);
  EXPECT_FALSE(third.has_key("rate"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, MissingFileReadsAsEmptyWithoutALogLine) {
  eng::FileStore s(file, log);
  EXPECT_TRUE(s.values().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, DamagedFilesKeepEveryGoodLine) {
  struct Case {
    std::string text;
    std::map<std::string, int, std::less<>> values;
    std::size_t log_lines;
  };
  // Windows line ends and a missing final newline are accepted silently. Zero bytes after a digit
  // spoil that line: it is dropped and not read as 1.
  const Case cases[] = {
      {"garbage\n", {}, 1},
      {"tinyshores-store 1\r\nrate\t2\r\nConsentSet\t1\r\n", {{"rate", 2}, {"ConsentSet", 1}}, 0},
      {"tinyshores-store 1\nrate\t2\nno tab here\nConsentSet\t1\n", {{"rate", 2}, {"ConsentSet", 1}}, 1},
      {"tinyshores-store 1\nrate\t2\n\tstray\nConsentSet\t1", {{"rate", 2}, {"ConsentSet", 1}}, 1},
      {"tinyshores-store 1\nrate\t1" + std::string(3, '\0') + "\nConsentSet\t1\n", {{"ConsentSet", 1}}, 1},
      {"rate\t2\n", {{"rate", 2}}, 1},  // no header: the line is still good
  };
  for (const Case& c : cases) {
    log.clear();
    write_raw(c.text);
    eng::FileStore s(file, log);
    EXPECT_EQ(s.values(), c.values) << c.text;
    EXPECT_EQ(log.lines().size(), c.log_lines) << c.text;
    // The key is overwritten where it was good and added where it was lost, so expected is the
    // good lines with rate at 7.
    s.set_int("rate", 7);  // the save keeps the good lines and replaces the bad file
    eng::FileStore again(file, log);
    auto expected = c.values;
    expected["rate"] = 7;
    EXPECT_EQ(again.values(), expected) << c.text;
  }
}

TEST_F(StoreTest, ValuesThisGameCannotReadAreKeptOnSave) {
  // 99999999999 is beyond a 32-bit int and "sunny" is no number, so neither counts among the
  // values; they are held as text instead.
  write_raw("tinyshores-store 1\nrate\t99999999999\nlook\tsunny\nConsentSet\t1\n");
  {
    eng::FileStore s(file, log);
    EXPECT_EQ(s.values().size(), 1u);
    s.set_int("ConsentSet", 0);
    s.set_int("rate", 3);  // written by the game now: the old line goes
  }
  eng::FileStore again(file, log);
  EXPECT_EQ(again.get_int("rate"), 3);
  EXPECT_EQ(again.kept(), (std::map<std::string, std::string, std::less<>>{{"look", "sunny"}}));
}

TEST_F(StoreTest, TwoInstancesSavingAtOnceEachSaveWhole) {
  { eng::FileStore s(file, log); s.set_int("start", 1); }
  // Must stay below 1000000, or the round number would spill into the writer's part of the
  // "writer" value.
  constexpr int kSaves = 300;
  pid_t pids[2];
  for (int w = 0; w < 2; ++w) {
    // Each child works on its own copy of memory, so the two stores meet only in the file.
    pids[w] = ::fork();
    ASSERT_GE(pids[w], 0);
    if (pids[w] == 0) {
      eng::Log child_log;
      eng::FileStore s(file, child_log);
      for (int i = 0; i < kSaves; ++i) {
        // Packs who and when into one number: writer 1 in its last round stores 1000299.
        s.set_int("writer", w * 1000000 + i);
        s.set_int("saves" + std::to_string(w), i);
      }
      ::_exit(child_log.lines().empty() ? 0 : 1);  // any failed save left a line
    }
  }
  // A reader meanwhile always finds a whole file.
  int unreadable = 0;
  // Runs while the children save. The file exists since before the fork, so any log line here
  // means a read that found it damaged.
  for (int i = 0; i < 200; ++i) {
    eng::Log read_log;
    eng::FileStore s(file, read_log);
    if (!read_log.lines().empty()) ++unreadable;
  }
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  EXPECT_EQ(unreadable, 0);
  // The last writer's values, all of them. It may also hold the other writer's count as it was
  // when the last writer read the file, if the other had saved before that.
  eng::FileStore last(file, log);
  // Integer division recovers the writer: 1000299 gives 1, 299 gives 0.
  const int w = last.get_int("writer") / 1000000;
  auto values = last.values();
  values.erase("saves" + std::to_string(1 - w));
  EXPECT_EQ(values, (std::map<std::string, int, std::less<>>{
                        {"start", 1}, {"writer", w * 1000000 + kSaves - 1}, {"saves" + std::to_string(w), kSaves - 1}}));
  for (const auto& e : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(e.path().filename(), "store.txt") << "left behind";
}

TEST_F(StoreTest, KeysThatWouldBreakTheFormatAreRefused) {
  eng::FileStore s(file, log);
  // A tab parts key from value and a newline ends the entry, so such keys could not be read back.
  // They are refused in memory too, not just on disk.
  s.set_int("bad\tkey", 1);
  s.set_int("bad\nkey", 1);
  s.set_int("", 1);
  s.set_int("bad\x01key", 1);
  EXPECT_TRUE(s.values().empty());
}

TEST_F(StoreTest, AKilledWriterNeverLeavesAHalfWrittenFile) {
  {
    eng::FileStore s(file, log);
    // Saved before any writer starts, so every whole version of the file contains it; losing it
    // would betray a torn or emptied file.
    s.set_int("PrivacyPolicyShownOnce", 1);
  }
  // Writers killed at random moments mid-save: the file is always the old or the new one.
  for (int round = 0; round < 20; ++round) {
    // The kill follows 2 ms after the fork in the first round and 11.5 ms in the last, to hit
    // different points of a save.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      eng::Log child_log;
      eng::FileStore s(file, child_log);
      // Never ends by itself; the kill stops it. The modulo caps the file at 200 such keys.
      for (int i = 0;; ++i) s.set_int("k" + std::to_string(i % 200), i);
    }
    ::usleep(static_cast<useconds_t>(2000 + round * 500));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    eng::Log read_log;
    eng::FileStore s(file, read_log);
    EXPECT_TRUE(read_log.lines().empty()) << "round " << round;
    EXPECT_EQ(s.get_int("PrivacyPolicyShownOnce"), 1) << "round " << round;
  }
}

TEST(StorePath, FollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards old only tells
  // whether the variable was set, so that unset and empty are restored differently.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(eng::FileStore::default_path("tinyshores"), fs::path("/tmp/xdg-test/tinyshores/store.txt"));
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as XDG says
  // rfind from position 0 tests the start of the string only: it gives 0 when the path begins with
  // "relative".
  EXPECT_NE(eng::FileStore::default_path("tinyshores").string().rfind("relative", 0), 0u);
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
