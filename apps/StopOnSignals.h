#pragma once
// SIGINT and SIGTERM ask a tool's run to stop, for the time an object of
// this class lives: the run reads `received()` where it can stop cleanly
// (the runner at its next frame, battle-test between its workers' answers)
// and ends with what it has done. A second signal ends the process at once,
// as the first would have without the object.

#include <signal.h>

#include <csignal>

namespace apps {

class StopOnSignals {
public:
  StopOnSignals() {
    s_received = 0;
    struct sigaction action {};
    action.sa_handler = ask;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &m_int);
    sigaction(SIGTERM, &action, &m_term);
  }
  ~StopOnSignals() {
    sigaction(SIGINT, &m_int, nullptr);
    sigaction(SIGTERM, &m_term, nullptr);
  }
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

  // The signal that asked to stop; 0 while none has.
  static int received() { return s_received; }

private:
  static void ask(int signal) { s_received = signal; }

  static inline volatile std::sig_atomic_t s_received = 0;
  struct sigaction m_int {};
  struct sigaction m_term {};
};

inline const char* signalName(int signal) {
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace apps
