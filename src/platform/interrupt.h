// A clean stop on interrupt. Ctrl-C (SIGINT), a kill (SIGTERM) or the loss
// of the terminal (SIGHUP), and on Windows Ctrl-C or Ctrl-Break, only ask the
// run to stop: the run loops look at interrupt_signal() between the units of
// their work (a line, a record, a race), so that whatever they wrote ends on
// a whole unit; then the program says so and ends as the signal would have
// ended it. SIGKILL cannot be caught.
#pragma once

#include "base/status.h"

namespace zoltea {

// From now on the signals above set interrupt_signal() instead of ending the
// process.
void catch_interrupts();

// 0, or the signal that asked the run to stop.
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

}  // namespace zoltea
