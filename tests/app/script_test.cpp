/*
 * Checks the script parser alone, from text to a list of commands, without a world or any files.
 * Good lines are compared field by field with the command they should give. Bad ones must make the
 * parser return false, with a line number and a reason in the error and no commands left in the
 * script. The texts also cover comments, line endings, a byte order mark and control bytes, since
 * scripts are written by hand in any editor.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace ts::app {
namespace {

using K = Command::Kind;

// For lines that must parse to exactly one command. A failed parse is reported and gives a default
// command, so the caller's checks still run instead of indexing an empty list.
Command parse_one(const std::string& line) {
  Script s;
  ScriptError e;
  EXPECT_TRUE(parse_script(line, s, e)) << line << " -> " << e.message;
  EXPECT_EQ(s.commands.size(), 1u) << line;
  return s.commands.empty() ? Command{} : s.commands[0];
}

TEST(Script, EveryCommandParses) {
  struct Case {
    const char* line;
    K kind;
    float x1, y1, x2, y2, seconds;
    bool has_seconds;
  };
  // The has_seconds flag is set only where the time is optional, on move and drag, to tell an
  // omitted time from a given one. A wait must have its time, so the flag stays false there. The
  // last row mixes a tab, repeated blanks, a comment and a carriage return.
  const Case cases[] = {
      {"wait 1.5", K::Wait, 0, 0, 0, 0, 1.5f, false},
      {"wait 0", K::Wait, 0, 0, 0, 0, 0, false},
      {"press 1 -2", K::Press, 1, -2, 0, 0, 0, false},
      {"move 3 4", K::Move, 3, 4, 0, 0, 0, false},
      {"move 3 4 0.25", K::Move, 3, 4, 0, 0, 0.25f, true},
      {"release", K::Release, 0, 0, 0, 0, 0, false},
      {"tap 0.5 -0.5", K::Tap, 0.5f, -0.5f, 0, 0, 0, false},
      {"drag 1 2 3 4", K::Drag, 1, 2, 3, 4, 0, false},
      {"drag 1 2 3 4 2", K::Drag, 1, 2, 3, 4, 2, true},
      {"key back", K::KeyBack, 0, 0, 0, 0, 0, false},
      {"\t wait   2 # settle\r", K::Wait, 0, 0, 0, 0, 2, false},
  };
  for (const Case& c : cases) {
    const Command got = parse_one(c.line);
    EXPECT_EQ(got.kind, c.kind) << c.line;
    EXPECT_FLOAT_EQ(got.x1, c.x1) << c.line;
    EXPECT_FLOAT_EQ(got.y1, c.y1) << c.line;
    EXPECT_FLOAT_EQ(got.x2, c.x2) << c.line;
    EXPECT_FLOAT_EQ(got.y2, c.y2) << c.line;
    EXPECT_FLOAT_EQ(got.seconds, c.seconds) << c.line;
    EXPECT_EQ(got.has_seconds, c.has_seconds) << c.line;
  }

  const Command click = parse_one("click Main Camera  ");
  EXPECT_EQ(click.kind, K::Click);
  EXPECT_EQ(click.name, "Main Camera");  // names may hold spaces

  const Command call = parse_one("call EntranceObj ChrctrBtn_Click");
  EXPECT_EQ(call.kind, K::Call);
  EXPECT_EQ(call.name, "EntranceObj");
  EXPECT_EQ(call.op, "ChrctrBtn_Click");
  EXPECT_FALSE(call.arg.has_value());
  // Compares the optional itself with the number, so a missing argument fails the check rather
  // than being read.
  EXPECT_EQ(parse_one("call Drum Play -3").arg, -3);

  EXPECT_FALSE(parse_one("net offline").online);
  EXPECT_TRUE(parse_one("net online").online);
  EXPECT_EQ(parse_one("shot a.png").name, "a.png");
  const Command dump = parse_one("dump beach/after.json");
  EXPECT_EQ(dump.kind, K::Dump);
  EXPECT_EQ(dump.name, "beach/after.json");
}

TEST(Script, CommentsBlankLinesAndLineNumbers) {
  Script s;
  ScriptError e;
  ASSERT_TRUE(parse_script("# start\n\nwait 1\r\n   \n  # note\ntap 0 0\n", s, e)) << e.message;
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_EQ(s.commands[1].line, 6);
  // An empty script is valid. The script object still holds two commands from the call above, so
  // this also shows that parsing replaces old content.
  ASSERT_TRUE(parse_script("", s, e));
  EXPECT_TRUE(s.commands.empty());
}

TEST(Script, BadLinesAreReportedWithTheirNumberAndReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Each reason is only a part of the expected message. The value -3e38 still fits a float, so it
  // has to be caught by the range check and not as an unreadable number.
  const Case cases[] = {
      {"jump 1", "unknown command 'jump'"},
      {"WAIT 1", "unknown command 'WAIT'"},
      {"wait", "wait: missing arguments, expected: wait S"},
      {"wait 1 2", "too many arguments"},
      {"wait soon", "'soon' is not a number"},
      {"wait 1s", "'1s' is not a number"},
      {"wait nan", "'nan' is not a number"},
      {"wait inf", "'inf' is not a number"},
      {"wait -1", "cannot be negative"},
      {"wait 5000", "at most 3600 seconds"},
      {"press 1", "press: missing arguments, expected: press X Y"},
      {"tap 1 2 3", "too many arguments"},
      {"move 1 2 -0.5", "cannot be negative"},
      {"release now", "release: too many arguments"},
      {"drag 1 2 3", "expected: drag X1 Y1 X2 Y2 [S]"},
      {"drag 1 2 3 4 5 6", "too many arguments"},
      {"click", "click: missing arguments"},
      {"call OnlyClass", "expected: call CLASS OP [N]"},
      {"call A B 1.5", "'1.5' is not a whole number"},
      {"call A B 99999999999", "is not a whole number"},
      {"key home", "unknown key 'home'"},
      {"key", "missing arguments"},
      {"net maybe", "expected online or offline"},
      {"shot a.jpg", "must end in .png"},
      {"shot .png", "must end in .png"},
      {"dump a.png", "must end in .json"},
      {"shot ../a.png", "inside the output folder"},
      {"shot /tmp/a.png", "inside the output folder"},
      {"dump a/../../b.json", "inside the output folder"},
      {"tap 1001 0", "'1001' is far outside any screen"},
      {"drag 0 0 0 -3e38", "far outside any screen"},
      {"move 1e30 0", "far outside any screen"},
  };
  for (const Case& c : cases) {
    Script s;
    ScriptError e;
    // The bad line is always the third, after a good command and a comment. The wait already read
    // must be dropped again, and the good line that follows must not be taken either.
    const std::string text = std::string("wait 1\n# ok so far\n") + c.line + "\nshot fine.png\n";
    EXPECT_FALSE(parse_script(text, s, e)) << c.line;
    EXPECT_EQ(e.line, 3) << c.line;
    EXPECT_NE(e.message.find(c.reason), std::string::npos) << c.line << " -> " << e.message;
    EXPECT_TRUE(s.commands.empty()) << "nothing of a bad script may run: " << c.line;
  }
}

TEST(Script, AByteOrderMarkAtTheStartIsSkipped) {
  Script s;
  ScriptError e;
  ASSERT_TRUE(parse_script("\xEF\xBB\xBFwait 1\ntap 0 0\n", s, e)) << e.message;
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].kind, Command::Kind::Wait);
  // On a later line the same three bytes belong to the first word, which makes it an unknown
  // command.
  EXPECT_FALSE(parse_script("wait 1\n\xEF\xBB\xBFwait 1\n", s, e));  // only at the start
}

// Words echoed in a report never carry raw control bytes to the terminal.
TEST(Script, BadWordsAreEchoedEscaped) {
  struct Case {
    std::string line;
    std::string shown;
  };
  // The first row gives its length of 7 because a plain literal would end at the zero byte. In the
  // last row a typed backslash is doubled, so it cannot be confused with an escaped byte.
  const Case cases[] = {
      {std::string("ju\0mp 1", 7), "unknown command 'ju\\x00mp'"},
      {"\x1b[2Jwait 1", "unknown command '\\x1b[2Jwait'"},
      {"wait 1\x07", "'1\\x07' is not a number"},
      {"key \x1b]0;title\x07", "unknown key '\\x1b]0;title\\x07'"},
      {"shot a\x1b.png", "the file name 'a\\x1b.png' holds control bytes"},
      {"jump\\x00", "unknown command 'jump\\\\x00'"},  // a backslash typed as such stays tellable
  };
  for (const Case& c : cases) {
    Script s;
    ScriptError e;
    EXPECT_FALSE(parse_script(c.line + "\n", s, e));
    EXPECT_NE(e.message.find(c.shown), std::string::npos) << e.message;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and wrongly
    // count as below 0x20.
    for (char ch : e.message) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << e.message;
  }
}

}  // namespace
}  // namespace ts::app
