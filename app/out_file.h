// Files the runner writes into its output folder (screenshots, scene dumps).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ts::app {

// Writes `bytes` to the relative path `name` inside `dir`, whole or not at all: missing
// folders are made, the bytes go to a temporary file beside the target, every write is
// checked, the file is synced and then renamed over the target. A symbolic link on the way
// inside `dir` (a folder of `name`, or the target itself) is refused, so nothing is written
// outside the folder; `dir` itself may be one. False with a reason in `error`.
bool write_inside(const std::filesystem::path& dir, const std::string& name, std::string_view bytes,
                  std::string& error);

}  // namespace ts::app
