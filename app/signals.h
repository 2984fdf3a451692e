// Stopping a long run politely. While a StopSignals lives, SIGINT and SIGTERM are noted instead
// of ending the process, and the runner and the desktop host stop at their next frame; the
// handlers that were there before come back when it goes.
#pragma once

namespace ts::app {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal caught since the first StopSignals was made (0 while none).
  static int caught();
  // "SIGINT", "SIGTERM".
  static const char* name(int signal);
  // The exit code of a run stopped by `signal`: 128 + its number (130, 143).
  static int exit_code(int signal) { return 128 + signal; }
};

}  // namespace ts::app
