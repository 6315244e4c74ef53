/*
 * Builds each kind of Status by filling only the fields that its form uses, and names a failure's
 * subject on a changed copy.
 */
#include "base/status.h"

namespace zoltea {

Status Status::failure(std::string_view message) {
  Status status;
  status.form_ = Form::plain;
  status.message_ = message;
  return status;
}

Status Status::failure_with_errno(std::string_view message, int error) {
  Status status;
  status.form_ = Form::with_errno;
  status.message_ = message;
  status.error_ = error;
  return status;
}

Status Status::about(std::string_view subject) const {
  Status status = *this;
  const bool failure = form_ == Form::plain || form_ == Form::with_errno;
  // The first subject stays: about("a") and then about("b") still names a.
  if (failure && subject_.empty()) status.subject_ = subject;
  return status;
}

Status Status::interrupted(int signal) {
  Status status;
  status.form_ = Form::interrupt;
  status.signal_ = signal;
  return status;
}

}  // namespace zoltea
