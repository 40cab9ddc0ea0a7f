/*
 * Blocks the terminating signals and waits for them on a detached thread, which removes
 * temporaries and exits with 128 plus the signal.
 */
#include "app/commands/signal_exit.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

#include "app/iconfiles/temporary_files.h"

void RemoveTemporariesOnSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current;
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
      sigaddset(&signals, signal);
  }
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals] {
    int signal = 0;
    // sigwait returns nonzero on failure, so the loop retries until a signal arrives.
    while (sigwait(&signals, &signal) != 0) {
    }
    RemoveTemporariesAndExit(128 + signal);
  }).detach();
}
