// The script parser under random input: whatever it accepts has finite numbers in range and
// file names that stay inside the output folder; whatever it refuses is told without raw
// control bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/script.h"

namespace {

// Aborting is what makes the fuzzer count the input as a failure and keep it; a plain return would
// pass unnoticed.
void broken(const char* what) {
  std::fprintf(stderr, "script parser broke its promise: %s\n", what);
  std::abort();
}

bool has_control(std::string_view s) {
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative where char is
  // signed and passing for control bytes.
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

void check_name(const std::string& name, std::string_view ext) {
  // The name must be longer than its extension, so a bare ".png" fails too.
  if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) broken("file extension");
  if (has_control(name)) broken("control bytes in a file name");
  const std::filesystem::path p(name);
  if (p.is_absolute() || p.has_root_directory() || p.has_root_name()) broken("absolute file name");
  const std::filesystem::path out("out");
  const std::filesystem::path joined = (out / p).lexically_normal();
  // Compared part by part after normalising: "../a.png" joins to "a.png", whose first part is not
  // "out".
  const auto [end, _] = std::mismatch(out.begin(), out.end(), joined.begin(), joined.end());
  if (end != out.end() || joined == out) broken("file name leaves the output folder");
  // Needed besides the comparison above: "a/../b.png" normalises to "out/b.png" and would pass it.
  for (const auto& part : p)
    if (part == "..") broken("\"..\" in a file name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ts::app::Script script;
  ts::app::ScriptError error;
  if (!ts::app::parse_script(text, script, error)) {
    if (!script.commands.empty()) broken("a refused script kept commands");
    if (error.line < 1) broken("a refusal without its line");
    if (has_control(error.message)) broken("raw control bytes in the report");
    return 0;
  }
  using K = ts::app::Command::Kind;
  for (const ts::app::Command& c : script.commands) {
    // All four numbers are checked whatever the command's kind, so those a kind has no use for
    // must be in range too. NaN needs the isfinite test, since it compares false with any limit.
    for (float v : {c.x1, c.y1, c.x2, c.y2})
      if (!std::isfinite(v) || std::fabs(v) > ts::app::kMaxCoordinate) broken("a point out of range");
    if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > ts::app::kMaxWaitSeconds) broken("seconds out of range");
    if (c.kind == K::Shot) check_name(c.name, ".png");
    if (c.kind == K::Dump) check_name(c.name, ".json");
    if (c.kind == K::Click && c.name.empty()) broken("a click without a name");
    if (c.line < 1) broken("a command without its line");
  }
  return 0;
}
