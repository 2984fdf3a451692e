// The persistent store: round trip, missing and corrupt files, and interrupted writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    dir = fs::temp_directory_path() / ("ts_store_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    file = dir / "sub" / "store.txt";
  }
  void TearDown() override { fs::remove_all(dir); }
  void write_raw(const std::string& text) {
    fs::create_directories(file.parent_path());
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

TEST_F(StoreTest, CorruptFilesReadAsEmptyWithOneLogLine) {
  const std::string cases[] = {
      "garbage\n",
      "tinyshores-store 1\nrate\tnot-a-number\n",
      "tinyshores-store 1\nrate\t99999999999\n",
      "tinyshores-store 1\nno tab here\n",
      std::string("tinyshores-store 1\nrate\t1\0\0\0", 28),
  };
  for (const std::string& text : cases) {
    log.clear();
    write_raw(text);
    eng::FileStore s(file, log);
    EXPECT_TRUE(s.values().empty()) << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
    s.set_int("rate", 1);  // and the store still works, replacing the bad file
    EXPECT_EQ(eng::FileStore(file, log).get_int("rate"), 1);
  }
}

TEST_F(StoreTest, KeysThatWouldBreakTheFormatAreRefused) {
  eng::FileStore s(file, log);
  s.set_int("bad\tkey", 1);
  s.set_int("bad\nkey", 1);
  s.set_int("", 1);
  EXPECT_TRUE(s.values().empty());
}

TEST_F(StoreTest, AKilledWriterNeverLeavesAHalfWrittenFile) {
  {
    eng::FileStore s(file, log);
    s.set_int("PrivacyPolicyShownOnce", 1);
  }
  // Writers killed at random moments mid-save: the file is always the old or the new one.
  for (int round = 0; round < 20; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      eng::Log child_log;
      eng::FileStore s(file, child_log);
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
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(eng::FileStore::default_path("tinyshores"), fs::path("/tmp/xdg-test/tinyshores/store.txt"));
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as XDG says
  EXPECT_NE(eng::FileStore::default_path("tinyshores").string().rfind("relative", 0), 0u);
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
