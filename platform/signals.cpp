/*
 * Turns asynchronous signals into two process-wide atomic flags. Handlers only store true, and the
 * take functions swap a flag back to false in one step, so several arrivals before a take count as
 * one.
 */
#include "platform/signals.h"

#include <signal.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> interrupted{false};
std::atomic<bool> terminated{false};

void oninterrupt(int) {
  interrupted.store(true);
}
void onterminate(int) {
  terminated.store(true);
}

void sethandler(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking wait returns and the flag is seen
  ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void installsignalflags() {
  sethandler(SIGPIPE, SIG_IGN);
  sethandler(SIGINT, oninterrupt);
  sethandler(SIGHUP, onterminate);
  sethandler(SIGTERM, onterminate);
}

void defaultsignals() {
  // An ignored disposition survives exec, unlike a handler, so without this reset the child would
  // start with SIGPIPE ignored.
  for (int sig : {SIGPIPE, SIGINT, SIGHUP, SIGTERM}) sethandler(sig, SIG_DFL);
}

bool takeinterrupt() {
  return interrupted.exchange(false);
}
bool terminationpending() {
  return terminated.load();
}
bool taketermination() {
  return terminated.exchange(false);
}

}  // namespace platform
