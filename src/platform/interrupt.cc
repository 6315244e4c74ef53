#include "platform/interrupt.h"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#endif

namespace zoltea {

namespace {

volatile std::sig_atomic_t requested_signal = 0;

#ifdef _WIN32

BOOL WINAPI on_console_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  requested_signal = event == CTRL_C_EVENT ? SIGINT : SIGBREAK;
  return TRUE;
}

#else

void on_signal(int signal) { requested_signal = signal; }

#endif

}  // namespace

#ifdef _WIN32

void catch_interrupts() { ::SetConsoleCtrlHandler(on_console_event, TRUE); }

void ignore_output_signals() {}

[[noreturn]] void end_by_signal(int) {
  // What the console gives a process that Ctrl-C ends.
  ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

#else

void catch_interrupts() {
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  // Reads and writes in progress go on; the loops look at the flag between
  // their units of work.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP})
    ::sigaction(signal, &action, nullptr);
}

void ignore_output_signals() {
  for (int signal : {SIGXFSZ, SIGPIPE}) ::signal(signal, SIG_IGN);
}

[[noreturn]] void end_by_signal(int signal) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);
}

#endif

int interrupt_signal() { return requested_signal; }

Status stopped_by_interrupt() {
  return Status::interrupted(interrupt_signal());
}

}  // namespace zoltea
