#include "shell/run_files.h"

#include <cerrno>

#include "platform/shift_jis.h"
#include "text/family_texts.h"

namespace zoltea {

std::vector<std::string> expanded_inputs(std::span<const char* const> paths) {
  std::vector<std::string> inputs;
  for (const char* path : paths) {
    for (std::string& match : files_matching(path))
      inputs.push_back(std::move(match));
  }
  return inputs;
}

InputProgress RunFiles::input_progress() const {
  InputProgress progress;
  bool sized = !standard_input_;
  for (const FileSource& input : inputs_) {
    ++progress.files;
    if (input.bytes_read() > 0) ++progress.begun;
    progress.read += input.bytes_read();
    if (input.size() < 0) sized = false;
    progress.total += input.size();
  }
  if (standard_input_) {
    ++progress.files;
    ++progress.begun;
  }
  if (!sized) progress.total = 0;
  return progress;
}

Status InputSequence::open_first() {
  return files_.open_input(paths_[0].c_str(), missing_message_, first_);
}

Status InputSequence::open(std::size_t at, ByteSource*& source,
                           std::string& name) {
  name = files_.name_of(paths_[at].c_str());
  if (at == 0 && first_ != nullptr) {
    source = first_;
    return Status::ok();
  }
  return files_.open_input(paths_[at].c_str(), missing_message_, source);
}

std::string RunFiles::name_of(const char* path) const {
  return names_files_ ? shift_jis_from_utf8(path) : std::string();
}

bool is_standard_stream(const char* path) {
  return std::string_view(path) == "-";
}

Status RunFiles::open_input(const char* path, std::string_view missing_message,
                            ByteSource*& source) {
  if (is_standard_stream(path)) {
    std::lock_guard lock(inputs_mutex_);
    standard_input_ = true;
    source = &standard_input_source();
    return Status::ok();
  }
  const OpenResult opened = open_for_reading(path);
  if (opened.error == EISDIR && names_files_)
    return Status::failure(FOLDER_GIVEN_MESSAGE).about(name_of(path));
  if (opened.fd < 0) {
    return Status::failure_with_errno(missing_message, opened.error)
        .about(name_of(path));
  }
  std::lock_guard lock(inputs_mutex_);
  source = &inputs_.emplace_back(opened.fd);
  return Status::ok();
}

template <typename Create>
Status RunFiles::create_new(const char* path, std::string_view exists_message,
                            std::string_view create_failed_message,
                            Create create) const {
  // EEXIST: another run created the path between the look and the create.
  if (path_exists(path))
    return Status::failure(exists_message).about(name_of(path));
  const int error = create();
  if (error == EEXIST)
    return Status::failure(exists_message).about(name_of(path));
  if (error != 0) {
    return Status::failure_with_errno(create_failed_message, error)
        .about(name_of(path));
  }
  return Status::ok();
}

Status RunFiles::create_output(const char* path, OnFailure on_failure,
                               ByteSink*& sink) {
  return create_output(path, REPORT_EXISTS_MESSAGE,
                       REPORT_CREATE_FAILED_MESSAGE, on_failure, sink);
}

Status RunFiles::create_output(const char* path,
                               std::string_view exists_message,
                               std::string_view create_failed_message,
                               OnFailure on_failure, ByteSink*& sink) {
  if (is_standard_stream(path)) {
    if (on_failure == OnFailure::remove) standard_output_ = true;
    sink = &standard_output_sink();
    return Status::ok();
  }
  int fd = -1;
  const Status created =
      create_new(path, exists_message, create_failed_message, [&] {
        const OpenResult opened = create_new_file(path);
        fd = opened.fd;
        return opened.error;
      });
  if (!created.is_ok()) return created;
  auto& output = outputs_.emplace_back();
  output.emplace(path, on_failure, fd);
  sink = &output->file;
  return Status::ok();
}

Status RunFiles::create_output_folder(const char* path,
                                      std::string_view create_failed_message) {
  const Status created =
      create_new(path, REPORT_EXISTS_MESSAGE, create_failed_message,
                 [&] { return create_new_folder(path); });
  if (!created.is_ok()) return created;
  folders_.push_back(path);
  return Status::ok();
}

bool RunFiles::remove_failed_outputs() {
  for (std::optional<Output>& output : outputs_) {
    if (!output) continue;
    if (output->on_failure == OnFailure::keep && output->file.committed() > 0)
      continue;
    const std::string path = output->path;
    output.reset();  // closed before it is removed
    remove_file(path.c_str());
  }
  // Their folders last, once empty.
  for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
    remove_folder(folder->c_str());
  folders_.clear();
  return standard_output_;
}

}  // namespace zoltea
