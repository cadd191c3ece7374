#include "app/lifecycle/stop_signals.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace bc::app {

namespace {

// SIGUSR2 only wakes the watcher when the object goes away.
sigset_t watchedSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGUSR2);
  return set;
}

// Delivered to the loop thread to cut a blocking read short; installed without SA_RESTART.
void interruptRead(int) {}

void say(const char* text) {
  ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)written;
}

}  // namespace

StopSignals::StopSignals(bool interruptReads) : interruptReads_(interruptReads), loopThread_(pthread_self()) {
  // SDL's own handlers would turn the signals into a quit event of the window only.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sigset_t set = watchedSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  if (interruptReads_) {
    struct sigaction action {};
    action.sa_handler = interruptRead;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGUSR1, &action, nullptr);
  }
  watcher_ = std::thread([this] { watch(); });
}

StopSignals::~StopSignals() {
  closing_ = true;
  pthread_kill(watcher_.native_handle(), SIGUSR2);
  watcher_.join();
}

void StopSignals::acknowledge() { acknowledged_ = true; }

void StopSignals::watch() {
  const sigset_t set = watchedSignals();
  for (;;) {
    int signal = 0;
    if (requested_ && interruptReads_ && !acknowledged_) {
      // Until the loop thread starts ending the run, keep cutting its reads short: one signal
      // could land just before it blocks.
      pthread_kill(loopThread_, SIGUSR1);
      const timespec every{0, 20'000'000};
      signal = sigtimedwait(&set, nullptr, &every);
      if (signal < 0) continue;
    } else if (sigwait(&set, &signal) != 0) {
      continue;
    }
    if (closing_) return;
    if (signal == SIGUSR2) continue;
    if (requested_.exchange(true)) {
      say("brindlecove: stopped again; ending now, before the last writes finished\n");
      std::_Exit(1);
    }
  }
}

}  // namespace bc::app
