#include "platform/interrupt.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace zoltea {

namespace {

// Read by the run's threads while a handler may write it: lock-free, so
// that a handler may touch it at all.
std::atomic<int> requested_signal = 0;
static_assert(std::atomic<int>::is_always_lock_free);

// The threads now waiting in a read or an open, by their system thread id
// (0: a free slot). More than the threads a run has reading at once.
constexpr int WAITING_SLOTS = 64;

#ifdef _WIN32
using ThreadId = DWORD;
ThreadId current_thread() { return ::GetCurrentThreadId(); }
#else
using ThreadId = pid_t;
ThreadId current_thread() { return ::gettid(); }
#endif

std::atomic<ThreadId> waiting_threads[WAITING_SLOTS];
static_assert(std::atomic<ThreadId>::is_always_lock_free);

// Passes the interrupt on to every waiting thread but the caller, whose own
// call the signal has cut short already (or, on Windows, the handler's
// thread, which waits on nothing).
void wake_waiting_threads(int signal) {
  const ThreadId self = current_thread();
  for (std::atomic<ThreadId>& slot : waiting_threads) {
    const ThreadId waiting = slot.load();
    if (waiting == 0 || waiting == self) continue;
#ifdef _WIN32
    (void)signal;
    // A synchronous read ends with ERROR_OPERATION_ABORTED.
    const HANDLE thread = ::OpenThread(THREAD_TERMINATE, FALSE, waiting);
    if (thread == nullptr) continue;
    ::CancelSynchronousIo(thread);
    ::CloseHandle(thread);
#else
    // A thread that has left its call since is no longer in the table, and
    // the signal finds it between units of work, where it does no harm.
    ::tgkill(::getpid(), waiting, signal);
#endif
  }
}

// The first signal asks the run to stop and wakes the waiting threads; the
// ones passed on, and any later one, find it asked already.
void ask_to_stop(int signal) {
  int none = 0;
  if (requested_signal.compare_exchange_strong(none, signal))
    wake_waiting_threads(signal);
}

#ifdef _WIN32

// Set with the flag, for interrupt_arrives_within.
HANDLE interrupt_event = nullptr;

BOOL WINAPI on_console_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  ask_to_stop(event == CTRL_C_EVENT ? SIGINT : SIGBREAK);
  ::SetEvent(interrupt_event);
  return TRUE;
}

#else

void on_signal(int signal) {
  const int saved_errno = errno;
  ask_to_stop(signal);
  errno = saved_errno;
}

#endif

}  // namespace

#ifdef _WIN32

void catch_interrupts() {
  interrupt_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

void ignore_output_signals() {}

[[noreturn]] void end_by_signal(int) {
  // What the console gives a process that Ctrl-C ends.
  ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

bool interrupt_arrives_within(int milliseconds) {
  if (interrupt_signal() != 0) return true;
  if (interrupt_event != nullptr)
    ::WaitForSingleObject(interrupt_event, static_cast<DWORD>(milliseconds));
  return interrupt_signal() != 0;
}

#else

void catch_interrupts() {
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read or an open that waits for input fails with EINTR
  // and the run stops. The loops look at the flag between their units of
  // work; the writes go on after the signal (FileSink retries them).
  action.sa_flags = 0;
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

bool interrupt_arrives_within(int) { return interrupt_signal() != 0; }

#endif

int interrupt_signal() { return requested_signal.load(); }

Status stopped_by_interrupt() {
  return Status::interrupted(interrupt_signal());
}

InterruptibleWait::InterruptibleWait() : slot_(-1) {
  const ThreadId self = current_thread();
  for (int at = 0; at < WAITING_SLOTS; ++at) {
    ThreadId free = 0;
    if (waiting_threads[at].compare_exchange_strong(free, self)) {
      slot_ = at;
      return;
    }
  }
}

InterruptibleWait::~InterruptibleWait() {
  if (slot_ >= 0) waiting_threads[slot_].store(0);
}

}  // namespace zoltea
