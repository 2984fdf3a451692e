/*
 * Turns script text into a list of commands, or into a single error with its line number.
 * parse_script cuts the text into lines, drops comments and blank lines, and hands the rest to
 * parse_line, which splits a line into words and chooses the command by the first one. LineParser
 * holds those words and the error text: its checks fill the error and return false, so they chain
 * with && and stop at the first failure. Nothing is executed here, and file names are judged by
 * their text alone, without looking at the disk.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace ts::app {

// Backslashes are doubled so that an escape in the output cannot be confused with the same
// characters in the input. Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Plain char may be signed: without the cast a byte such as 0xC3 would be negative, count as a
    // control byte and index kHex below its start.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      // High half first, then low: 0x1b gives 1 and 11, written as \x1b.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool has_control(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

std::string quoted(std::string_view w) { return "'" + escaped(w) + "'"; }

// Dropping '\r' here is what lets scripts with CRLF line ends parse, since lines are cut at '\n'
// only.
std::string_view trim(std::string_view s) {
  const auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

// The words are views into the caller's text, so that text must outlive them. Runs of blanks yield
// no empty words.
std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

struct LineParser {
  std::vector<std::string_view> words;
  std::string error;

  bool number(std::size_t i, float& out) {
    const std::string_view w = words[i];
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, out);
    // from_chars stops at the first character it cannot use, so p != end refuses "1.5x". It does
    // accept "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || p != end || !std::isfinite(out)) {
      error = quoted(w) + " is not a number";
      return false;
    }
    return true;
  }
  // A coordinate of a world point: far off-screen is fine, far beyond any screen is not.
  bool coordinate(std::size_t i, float& out) {
    if (!number(i, out)) return false;
    if (std::abs(out) > kMaxCoordinate) {
      error = quoted(words[i]) + " is far outside any screen (at most " +
              std::to_string(static_cast<int>(kMaxCoordinate)) + " either way)";
      return false;
    }
    return true;
  }
  bool integer(std::size_t i, int& out) {
    const std::string_view w = words[i];
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, out);
    // A value too big for int sets ec and gets the same message; "1.5" stops at the dot and fails
    // on p != end.
    if (ec != std::errc() || p != end) {
      error = quoted(w) + " is not a whole number";
      return false;
    }
    return true;
  }
  // Between `lo` and `hi` arguments after the command word; `usage` says what they are.
  bool arity(std::size_t lo, std::size_t hi, const char* usage) {
    // The command word itself is not counted. The checks that index words rely on this one having
    // passed first.
    const std::size_t n = words.size() - 1;
    if (n >= lo && n <= hi) return true;
    error = std::string(n < lo ? "missing arguments" : "too many arguments") + ", expected: " + usage;
    return false;
  }
  bool seconds(std::size_t i, float& out) {
    if (!number(i, out)) return false;
    if (out < 0) {
      error = "seconds cannot be negative";
      return false;
    }
    if (out > kMaxWaitSeconds) {
      error = "at most " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds in one command";
      return false;
    }
    return true;
  }
  bool file(std::size_t i, std::string_view ext, std::string& out) {
    const std::string_view w = words[i];
    // The comparison with <= refuses a bare ".png", which has no name before the extension. Case
    // matters, so "a.PNG" is refused too.
    if (w.size() <= ext.size() || w.substr(w.size() - ext.size()) != ext) {
      error = "the file name must end in " + std::string(ext);
      return false;
    }
    if (has_control(w)) {
      error = "the file name " + quoted(w) + " holds control bytes";
      return false;
    }
    const std::filesystem::path p{std::string(w)};
    // On Windows a path can have a drive or a leading slash without being absolute, as "C:a.png"
    // does, so all three are tested.
    bool escapes = p.is_absolute() || p.has_root_name() || p.has_root_directory();
    // Whole path parts are compared: "a/../b.png" is refused, while "a..b.png" passes.
    for (const auto& part : p)
      if (part == "..") escapes = true;
    if (escapes) {
      error = "the file must stay inside the output folder (a relative path without \"..\")";
      return false;
    }
    out = std::string(w);
    return true;
  }
};

// Expects a trimmed, non-empty line, which guarantees that words[0] exists. On failure c may be
// half filled and must be dropped.
bool parse_line(std::string_view text, Command& c, std::string& error) {
  LineParser p{split(text), {}};
  const std::string_view cmd = p.words[0];
  using K = Command::Kind;
  bool ok = false;
  if (cmd == "wait") {
    c.kind = K::Wait;
    ok = p.arity(1, 1, "wait S") && p.seconds(1, c.seconds);
  } else if (cmd == "press" || cmd == "tap") {
    c.kind = cmd == "press" ? K::Press : K::Tap;
    ok = p.arity(2, 2, cmd == "press" ? "press X Y" : "tap X Y") && p.coordinate(1, c.x1) && p.coordinate(2, c.y1);
  } else if (cmd == "move") {
    c.kind = K::Move;
    ok = p.arity(2, 3, "move X Y [S]") && p.coordinate(1, c.x1) && p.coordinate(2, c.y1);
    // Four words are the command and three arguments. The chained assignment marks the time as
    // given only if it parsed; otherwise has_seconds stays false, which tells a default from a
    // written value.
    if (ok && p.words.size() == 4) ok = c.has_seconds = p.seconds(3, c.seconds);
  } else if (cmd == "release") {
    c.kind = K::Release;
    ok = p.arity(0, 0, "release");
  } else if (cmd == "drag") {
    c.kind = K::Drag;
    ok = p.arity(4, 5, "drag X1 Y1 X2 Y2 [S]") && p.coordinate(1, c.x1) && p.coordinate(2, c.y1) &&
         p.coordinate(3, c.x2) && p.coordinate(4, c.y2);
    if (ok && p.words.size() == 6) ok = c.has_seconds = p.seconds(5, c.seconds);
  } else if (cmd == "click") {
    c.kind = K::Click;
    // Object names may hold spaces: the name is the rest of the line.
    c.name = std::string(trim(text.substr(cmd.size())));
    ok = !c.name.empty();
    if (!ok) p.error = "missing arguments, expected: click NAME";
  } else if (cmd == "call") {
    c.kind = K::Call;
    ok = p.arity(2, 3, "call CLASS OP [N]");
    if (ok) {
      c.name = std::string(p.words[1]);
      c.op = std::string(p.words[2]);
      if (p.words.size() == 4) {
        int n = 0;
        // Without N, arg stays empty, which is distinct from a given 0.
        ok = p.integer(3, n);
        c.arg = n;
      }
    }
  } else if (cmd == "key") {
    c.kind = K::KeyBack;
    ok = p.arity(1, 1, "key back");
    if (ok && p.words[1] != "back") {
      p.error = "unknown key " + quoted(p.words[1]) + ", the only key is: back";
      ok = false;
    }
  } else if (cmd == "net") {
    c.kind = K::Net;
    ok = p.arity(1, 2, "net online|offline|settle [S]");
    if (ok && p.words[1] == "settle") {
      c.kind = K::NetSettle;
      // The default stands unless a third word replaces it: "net settle" gives 5 with has_seconds
      // false, "net settle 2" gives 2 with it true.
      c.seconds = kDefaultSettleSeconds;
      if (p.words.size() == 3) ok = c.has_seconds = p.seconds(2, c.seconds);
    } else if (ok && p.words.size() == 2 && (p.words[1] == "online" || p.words[1] == "offline")) {
      c.online = p.words[1] == "online";
    } else if (ok) {
      p.error = "expected online or offline (or settle [S]), not " + quoted(p.words[1]);
      ok = false;
    }
  } else if (cmd == "shot") {
    c.kind = K::Shot;
    ok = p.arity(1, 1, "shot FILE.png") && p.file(1, ".png", c.name);
  } else if (cmd == "dump") {
    c.kind = K::Dump;
    ok = p.arity(1, 1, "dump FILE.json") && p.file(1, ".json", c.name);
  } else {
    p.error = "unknown command " + quoted(cmd);
  }
  if (!ok) error = escaped(cmd) + ": " + p.error;
  // This message already quotes the word, so it replaces the prefixed form that would name the
  // command twice.
  if (!ok && p.error.rfind("unknown command", 0) == 0) error = p.error;
  return ok;
}

}  // namespace

// The list is emptied at the start and again on failure, so a caller never sees part of a script.
bool parse_script(std::string_view text, Script& out, ScriptError& error) {
  out.commands.clear();
  // Left in place, the mark would become part of the first word and make that command unknown.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int line_no = 0;
  std::size_t pos = 0;
  // The last line needs no newline: for "wait 1" end is 6, pos becomes 7 and the loop stops. A
  // final newline only adds an empty line, which is skipped.
  while (pos <= text.size()) {
    ++line_no;
    const std::size_t nl = text.find('\n', pos);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // The cut comes before any parsing, so a '#' cannot be part of an object or file name.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;
    Command c;
    c.line = line_no;
    std::string message;
    if (!parse_line(line, c, message)) {
      error = {line_no, message};
      out.commands.clear();
      return false;
    }
    out.commands.push_back(std::move(c));
  }
  return true;
}

}  // namespace ts::app
