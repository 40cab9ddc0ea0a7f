#include "platform/ui_thread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#ifndef NDEBUG
namespace {
// The id of the first thread that checked: the one running the UI.
const std::thread::id& UiThreadId() {
  static const std::thread::id id = std::this_thread::get_id();
  return id;
}
}  // namespace

void CheckUiThread(const char* What) {
  if (std::this_thread::get_id() == UiThreadId()) return;
  std::fprintf(stderr, "pictoforge: %s used outside the user-interface thread\n", What);
  std::abort();
}
#else
void CheckUiThread(const char*) {}
#endif
