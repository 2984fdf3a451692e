// The command line of `tinyshores`.
#pragma once

#include <iosfwd>

namespace ts::app {

// tinyshores [--seed N] [--software]                   the game in a window
// tinyshores --headless --script FILE --out DIR [--seed N] [--size WxH]
// tinyshores --headless --demo [--out DIR] [--seed N] [--size WxH]
// Without a display the window falls back to the headless demo and says where it wrote.
int main_entry(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace ts::app
