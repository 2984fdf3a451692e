// Runs a script against the real game through the headless runner, in-process, and reads
// back what it wrote: for end-to-end tests.
//
//   const ts::e2e::Result r = ts::e2e::run("tap 0 0\nwait 1\ndump d.json\n");
//   ASSERT_EQ(r.exit_code, 0) << r.errors;
//   const auto* hat = r.object("d.json", "BeachScene/BeachController/Hat");
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/runner.h"

namespace ts::e2e {

struct Result {
  int exit_code = -1;
  std::string output, errors;
  std::filesystem::path dir;
  std::map<std::string, nlohmann::ordered_json> dumps;  // every dump the script wrote, by file

  // An object of a dump by its path; null when the dump or the object is not there.
  const nlohmann::ordered_json* object(const std::string& dump, const std::string& path) const {
    auto d = dumps.find(dump);
    if (d == dumps.end() || !d->second.contains("objects")) return nullptr;
    for (const auto& o : d->second["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
};

// The text of a script beside the end-to-end tests.
inline std::string read_script(const char* name) {
  std::ifstream f(std::filesystem::path(TS_SOURCE_DIR) / "tests/e2e" / name);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Whether the dump shows the object at `path` active in the scene.
inline bool shown(const Result& r, const std::string& dump, const std::string& path) {
  const nlohmann::ordered_json* o = r.object(dump, path);
  return o && (*o)["activeInHierarchy"].get<bool>();
}

// Whether a line of the dump's log holds `text`.
inline bool log_has(const Result& r, const std::string& dump, const std::string& text) {
  for (const auto& line : r.dumps.at(dump)["log"])
    if (line.is_string() && line.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

// Each run gets a fresh output folder named after `name` and the process under the temporary
// directory, so that test runs of other checkouts at the same time do not share it.
inline Result run(const std::string& script, const std::string& name = "e2e", app::RunOptions o = {}) {
  Result r;
  r.dir = std::filesystem::temp_directory_path() / ("ts_e2e_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(r.dir);
  std::ostringstream out, err;
  o.out_dir = r.dir;
  o.out = &out;
  o.err = &err;
  r.exit_code = app::run_script(script, o);
  r.output = out.str();
  r.errors = err.str();
  std::error_code ec;
  for (const auto& f : std::filesystem::recursive_directory_iterator(r.dir, ec)) {
    if (f.path().extension() != ".json") continue;
    std::ifstream in(f.path());
    r.dumps[std::filesystem::relative(f.path(), r.dir).generic_string()] =
        nlohmann::ordered_json::parse(in, nullptr, false);
  }
  return r;
}

}  // namespace ts::e2e
