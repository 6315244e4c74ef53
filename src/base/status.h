// How a step of a run ended: done, or stopped by a fatal condition, with the
// one message that the error stream shows for it. A step returns its status up
// to its program's shell, which writes the message once and turns it into the
// exit status; no step below the shell writes a message or ends a run. Every
// layer of the house may return one, so it depends on nothing.
#pragma once

#include <string>
#include <string_view>

namespace zoltea {

class [[nodiscard]] Status {
 public:
  enum class Form {
    none,        // done
    plain,       // "ゾルテア: <message>"
    with_errno,  // "KESTRAMO: <message> (<error>; <text>)"
    interrupt,   // the interrupt message; the run ends as the signal would
  };

  // Done: the run goes on.
  static Status ok() { return Status(); }
  static Status failure(std::string_view message);
  // After a failed open, read, write or close, with its error number.
  static Status failure_with_errno(std::string_view message, int error);
  // The run stopped on `signal` (a caught interrupt).
  static Status interrupted(int signal);

  // The same failure, about `subject` (a file's path, Shift_JIS): the
  // message line names it before the message. A status that names a
  // subject already, ok or an interrupt stays as it is, and so does any
  // status when `subject` is empty.
  Status about(std::string_view subject) const;

  bool is_ok() const { return form_ == Form::none; }
  Form form() const { return form_; }
  // The Shift_JIS message of a plain or with_errno failure.
  std::string_view message() const { return message_; }
  // The error number of a with_errno failure.
  int error() const { return error_; }
  // The signal that stopped the run, or 0.
  int signal() const { return signal_; }
  // What the failure is about, or empty.
  std::string_view subject() const { return subject_; }

 private:
  Status() = default;

  Form form_ = Form::none;
  std::string message_;
  std::string subject_;
  int error_ = 0;
  int signal_ = 0;
};

}  // namespace zoltea
