/*
 * Counts the live StopSignals: the first installs the handlers, the last to go restores the old
 * ones.
 */
#include "app/signals.h"

#include <csignal>

namespace ts::app {

namespace {

volatile std::sig_atomic_t g_caught = 0;
int g_depth = 0;
struct sigaction g_old_int {}, g_old_term {};

// Only stores a flag, because little else is allowed inside a signal handler.
extern "C" void note_signal(int signal) { g_caught = signal; }

}  // namespace

StopSignals::StopSignals() {
  // A nested save would overwrite the old handlers with note_signal.
  if (g_depth++ > 0) return;
  g_caught = 0;
  struct sigaction sa {};
  sa.sa_handler = note_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, &g_old_int);
  sigaction(SIGTERM, &sa, &g_old_term);
}

StopSignals::~StopSignals() {
  if (--g_depth > 0) return;
  sigaction(SIGINT, &g_old_int, nullptr);
  sigaction(SIGTERM, &g_old_term, nullptr);
}

int StopSignals::caught() { return g_caught; }

const char* StopSignals::name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
  }
  return "a signal";
}

}  // namespace ts::app
