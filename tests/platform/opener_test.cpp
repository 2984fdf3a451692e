// The safe opener: which addresses it opens, and that the desktop's hands the address to its
// program as one argument, never through a shell.
#include "platform/open/opener.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

#include "platform/log/log.h"

namespace eng {
namespace {

// Feeds addresses to the openers and checks the answer, the log and what was started. The first
// tests use a RecordingOpener, whose constructor takes the extra schemes to accept and whose
// opened() holds the addresses let through. The fixture tests give SystemOpener a small script to
// run in place of the desktop's program. That script is a separate process, so wait_for_children()
// has to come before its output file is read.
const std::vector<std::string> kStore = {"market"};

TEST(Opener, OpensWebAndStoreAddressesOnly) {
  struct Case {
    const char* address;
    bool opened;
  };
  // The prefix has 20 characters, so the whole is 20 over kMaxAddressLength whatever that limit
  // is. It needs a name because the table keeps just the pointer from c_str().
  const std::string long_path = "https://example.com/" + std::string(kMaxAddressLength, 'a');
  const Case cases[] = {
      {"https://example.com/", true},
      {"http://example.org/a/b?q=1&r=$(x);y#top", true},
      {"HTTPS://Example.com:8443/x", true},
      {"market://details?id=com.tinyshores.game", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"https://exa mple.com/", false},
      {"https://example.com/\n", false},
      {"https://example.com/\r\nx", false},
      {"https://example.com/\t", false},
      {"https://example.com/caf\xc3\xa9", false},
      {"https://example.com\\@other.example/", false},
      {"https://trusted.example@other.example/", false},
      {"https://", false},
      {"https:example.com", false},
      {"-https://example.com", false},
      {"ftp://example.com/", false},
      {"market:", false},
      {long_path.c_str(), false},
  };
  for (const Case& c : cases) {
    Log log;
    RecordingOpener opener(kStore);
    EXPECT_EQ(opener.open(c.address, log), c.opened) << c.address;
    EXPECT_EQ(opener.opened().size(), c.opened ? 1u : 0u) << c.address;
    EXPECT_EQ(log.count(c.opened ? "open: " : "open: refused"), 1u) << c.address;
  }
}

TEST(Opener, TheStoreSchemeOnlyWhereThePlatformHasAStore) {
  Log log;
  // Built without a scheme list, so the market: address that the table above opens is refused
  // here.
  RecordingOpener desktop;
  EXPECT_FALSE(desktop.open("market://details?id=com.tinyshores.game", log));
  EXPECT_TRUE(log.contains("open: refused market://details?id=com.tinyshores.game: the scheme market: is not opened"));
}

TEST(Opener, ARefusedAddressIsLoggedPrintableAndShort) {
  Log log;
  RecordingOpener opener;
  // The escape character would start a terminal control sequence if it were logged raw, and the
  // 500 letters force the line to be cut.
  opener.open("javascript:x\x1b[2J" + std::string(500, 'a'), log);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
  EXPECT_LT(line.size(), 300u);
}

// A stand-in for xdg-open that writes down how many arguments it got and the first one.
class FakeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("ts_opener_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    program_ = dir_ / "fake-open";
    // The script finds its directory from $0, so args.txt lands beside it whatever the working
    // directory is. The stream is a temporary: the file is closed at the end of this statement,
    // before anything runs it.
    std::ofstream(program_) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.txt\"\n";
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string args() const {
    std::ifstream f(dir_ / "args.txt");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_, program_;
};

TEST_F(FakeProgram, TheAddressIsOneArgumentAndNoShellReadsIt) {
  Log log;
  SystemOpener opener(program_.string());
  // A shell reading this would run touch and id; ${IFS} stands for the space that the address
  // itself may not contain.
  const std::string address = "https://example.com/?a=$(touch${IFS}pwned)&b=`id`;c|d";
  ASSERT_TRUE(opener.open(address, log));
  EXPECT_EQ(opener.wait_for_children(), 1);
  EXPECT_EQ(args(), "1\n" + address + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
  // A relative path means the test's working directory, which a child process inherits by default.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(FakeProgram, ARefusedAddressStartsNothingAndAMissingProgramFailsWithALine) {
  Log log;
  SystemOpener opener(program_.string());
  EXPECT_FALSE(opener.open("file:///etc/passwd", log));
  EXPECT_EQ(opener.wait_for_children(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "args.txt"));

  SystemOpener missing((dir_ / "no-such-program").string());
  EXPECT_FALSE(missing.open("https://example.com/", log));
  EXPECT_TRUE(log.contains("open: cannot start"));
}

}  // namespace
}  // namespace eng
