// A clean stop on interrupt. Ctrl-C (SIGINT), a kill (SIGTERM) or the loss
// of the terminal (SIGHUP), and on Windows Ctrl-C or Ctrl-Break, only ask the
// run to stop: the run loops look at interrupt_signal() between the units of
// their work (a line, a record, a race), so that whatever they wrote ends on
// a whole unit; then the program says so and ends as the signal would have
// ended it. A read or an open that waits for input (a pipe, a terminal, a
// FIFO that no one writes) is cut short by the signal and fails with EINTR,
// whichever thread it waits on; a write is finished. SIGKILL cannot be
// caught.
#pragma once

#include "base/status.h"

namespace zoltea {

// From now on the signals above set interrupt_signal() instead of ending the
// process.
void catch_interrupts();

// 0, or the signal that asked the run to stop. Any thread may ask.
int interrupt_signal();

// Ends the process as `signal` ends it by default (on POSIX the parent sees
// the signal: the default action is restored and the signal raised again).
[[noreturn]] void end_by_signal(int signal);

// From now on a write past the file size limit (SIGXFSZ) or into a pipe
// whose reader has gone (SIGPIPE) fails with its error number (EFBIG, EPIPE)
// instead of ending the process, so that the run can say so and leave its
// outputs whole or absent. Nothing on Windows, which has neither signal.
void ignore_output_signals();

// What a run loop returns when it sees interrupt_signal() set.
Status stopped_by_interrupt();

// Whether interrupt_signal() is set, or becomes set within `milliseconds`:
// on Windows the handler runs on a thread of its own, so a read that Ctrl-C
// cut short may return before the handler has run. On POSIX the handler
// has run by then, and the answer comes at once.
bool interrupt_arrives_within(int milliseconds);

// The calling thread waits in a read or an open for as long as this lives:
// an interrupt that comes to another thread meanwhile is passed on to this
// one, so that its call ends too. The call starts only after the object is
// made and interrupt_signal() is seen to be 0.
class InterruptibleWait {
 public:
  InterruptibleWait();
  ~InterruptibleWait();
  InterruptibleWait(const InterruptibleWait&) = delete;
  InterruptibleWait& operator=(const InterruptibleWait&) = delete;

 private:
  int slot_;  // in the table of waiting threads, or -1 when it was full
};

}  // namespace zoltea
