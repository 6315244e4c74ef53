/*
 * Builds the failed statuses and writes each as one line. The form set when a status is built
 * decides its head and whether an error number follows, so write_message needs no other input.
 */
#include "shell/status.h"

#include "platform/files.h"
#include "text/family_texts.h"
#include "text/number_format.h"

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

Status Status::interrupted(int signal) {
  // Built as a plain failure, so it prints like one; just the signal sets it apart.
  Status status = failure(INTERRUPTED_MESSAGE);
  status.signal_ = signal;
  return status;
}

void Status::write_message(TextWriter& errors) const {
  if (form_ == Form::plain) {
    errors.put(MESSAGE_HEAD);
    errors.put(message_);
    errors.put('\n');
    return;
  }
  errors.put(ERRNO_MESSAGE_HEAD);
  errors.put(message_);
  errors.put(" (");
  errors.put(format_integer(error_, 0, Padding::blanks).view());
  const char* text = error_ > 0 ? error_text(error_) : nullptr;
  if (text != nullptr) {
    errors.put("; ");
    errors.put(text);
  }
  errors.put(")\n");
}

}  // namespace zoltea
