// The device log: a ring of the newest lines, its listener, and the once-per-kind echo.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace {

// Drives a log through its public calls. What it then holds, or what its listener wrote to a
// string stream, is compared as exact text. This helper flattens the stored lines to their texts,
// so one comparison covers content, count and order.
std::vector<std::string> texts(const eng::Log& log) {
  std::vector<std::string> out;
  for (const eng::LogLine& l : log.lines()) out.push_back(l.text);
  return out;
}

TEST(Log, AFullLogKeepsTheNewestLinesOldestFirst) {
  eng::Log log;
  log.set_capacity(3);
  for (int i = 0; i < 8; ++i) log.info("line " + std::to_string(i));
  EXPECT_EQ(texts(log), (std::vector<std::string>{"line 5", "line 6", "line 7"}));
  EXPECT_TRUE(log.contains("line 6"));
  EXPECT_FALSE(log.contains("line 4"));
  log.set_capacity(2);  // shrinking keeps the newest
  EXPECT_EQ(texts(log), (std::vector<std::string>{"line 6", "line 7"}));
  log.set_capacity(4);
  log.warn("line 8");
  EXPECT_EQ(texts(log), (std::vector<std::string>{"line 6", "line 7", "line 8"}));
  EXPECT_EQ(log.lines().back().level, eng::LogLevel::Warning);
  log.clear();
  EXPECT_TRUE(log.lines().empty());
}

TEST(Log, EchoTellsEachKindOfFailureOnce) {
  std::ostringstream echoed;
  eng::Log log;
  log.set_listener(eng::EchoOnce(echoed));
  for (int frame = 0; frame < 100; ++frame) {
    log.warn("store: saving store.txt failed");
    log.info("net: online");
    // The number changes every frame, yet clip 0 alone is echoed: texts that differ just in their
    // digits count as one kind.
    log.error("audio: clip " + std::to_string(frame) + " is missing");
  }
  log.warn("store: cannot write store.txt");
  EXPECT_EQ(echoed.str(),
            "W store: saving store.txt failed\n"
            "E audio: clip 0 is missing\n"
            "W store: cannot write store.txt\n");
  EXPECT_EQ(log.count("saving store.txt failed"), 100u);  // the log itself keeps every line
}

}  // namespace
