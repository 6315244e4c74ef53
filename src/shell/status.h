// How a step of a run ended: done, or stopped by a fatal condition, with the
// one message that the error stream shows for it. A step returns its status up
// to its program's shell, which writes the message once and turns it into the
// exit status; no step below the shell writes a message or ends a run.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_writer.h"

namespace zoltea {

class Status {
 public:
  // Done: the run goes on.
  static Status ok() { return Status(); }
  // Shown as "ゾルテア: <message>".
  static Status failure(std::string_view message);
  // After a failed open, read, write or close: shown as
  // "KESTRAMO: <message> (<error>; <text>)", or without "; <text>" when the
  // error is 0 or below or the platform has no text for it.
  static Status failure_with_errno(std::string_view message, int error);

  // The run stopped on `signal` (interrupt.h): shown as "ゾルテア: <the
  // interrupt message>"; the shell then ends the process as the signal would.
  static Status interrupted(int signal);

  bool is_ok() const { return form_ == Form::none; }
  // The signal that stopped the run, or 0.
  int signal() const { return signal_; }

  // Writes the message line in its form.
  // REQUIRES: !is_ok().
  void write_message(TextWriter& errors) const;

 private:
  enum class Form { none, plain, with_errno };

  Status() = default;

  Form form_ = Form::none;
  std::string message_;
  int error_ = 0;
  int signal_ = 0;
};

}  // namespace zoltea
