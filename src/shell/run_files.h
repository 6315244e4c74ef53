// The files of one run, which the shell opens and creates for the program
// and answers for: inputs open for reading, outputs created new (never over
// anything at their paths), and, when the run fails, every output that the
// failure leaves worthless removed again.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "platform/files.h"

namespace zoltea {

// How far a run has read its inputs.
struct InputProgress {
  int files = 0;        // inputs opened
  int begun = 0;        // of them, those read from
  long long read = 0;   // bytes read of all
  long long total = 0;  // their sizes, or 0 when one has none (a pipe)
};

// What becomes of an output when its run fails.
enum class OnFailure {
  remove,  // half an output is of no use to anyone
  keep,    // it ends on a whole unit (kestramo's report: whole sections),
           // unless it holds nothing at all
};

// "-": standard input where an input is named, standard output where an
// output is.
bool is_standard_stream(const char* path);

// The input paths of a command line, their wildcards expanded where the
// platform leaves that to the program (files_matching).
std::vector<std::string> expanded_inputs(std::span<const char* const> paths);

class RunFiles {
 public:
  // `names_files`: every failure to open or create a file names its path.
  explicit RunFiles(bool names_files) : names_files_(names_files) {}
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;

  // Opens the file at `path`, or standard input for "-"; on failure,
  // `missing_message` with the error number of the failed open, or, where
  // the run names its files, that the path is a folder. Threads may open
  // inputs at once; each source is then read by one of them.
  Status open_input(const char* path, std::string_view missing_message,
                    ByteSource*& source);

  // Creates the file at `path`, or takes standard output for "-". When
  // anything stands at the path already (a file,
  // a folder, a symbolic link), it is left as it is and the answer is the
  // output-exists message; when the file cannot be created, the
  // create-failed message with its error number.
  Status create_output(const char* path, OnFailure on_failure, ByteSink*& sink);
  // The same, with messages of its own for an output of another kind.
  Status create_output(const char* path, std::string_view exists_message,
                       std::string_view create_failed_message,
                       OnFailure on_failure, ByteSink*& sink);

  // Not while other threads open or read inputs.
  InputProgress input_progress() const;

  // Creates a folder new for outputs, removed again (once its outputs are)
  // when the run fails; anything at `path` already is the exists message.
  Status create_output_folder(const char* path,
                              std::string_view create_failed_message);

  // What a message about the file at `path` names it by: the path as given,
  // in Shift_JIS; empty when this run names no files.
  std::string name_of(const char* path) const;

  // After a failed run: closes and removes every output created to be
  // removed on failure, and every kept output that holds no whole unit.
  // True when one of them was standard output, which cannot be taken back.
  bool remove_failed_outputs();

 private:
  // Makes something new at `path` with `create`, which answers its error
  // number (0 when it made it); anything at the path already, before or
  // during the create, is `exists_message`.
  template <typename Create>
  Status create_new(const char* path, std::string_view exists_message,
                    std::string_view create_failed_message,
                    Create create) const;

  struct Output {
    Output(const char* created_path, OnFailure when_failed, int fd)
        : path(created_path), on_failure(when_failed), file(fd, true) {}
    std::string path;
    OnFailure on_failure;
    FileSink file;
  };
  bool names_files_;
  bool standard_output_ = false;  // taken for an output to be removed
  std::mutex inputs_mutex_;  // for inputs opened on several threads at once
  std::deque<FileSource> inputs_;
  bool standard_input_ = false;
  std::deque<std::optional<Output>> outputs_;
  std::vector<std::string> folders_;
};

// Inputs of one kind that a run reads one after another: the first opened
// at once (before the run creates its outputs, so that a missing input
// leaves nothing behind), each other one when its turn comes.
class InputSequence {
 public:
  InputSequence(RunFiles& files, std::vector<std::string> paths,
                std::string_view missing_message)
      : files_(files),
        paths_(std::move(paths)),
        missing_message_(missing_message) {}

  std::size_t count() const { return paths_.size(); }
  // REQUIRES: count() > 0.
  Status open_first();
  // Input `at`, and what its messages call it.
  Status open(std::size_t at, ByteSource*& source, std::string& name);
  // Whether input `at` is "-", which every turn of it reads from the same
  // standard input.
  bool is_standard_input(std::size_t at) const {
    return is_standard_stream(paths_[at].c_str());
  }

 private:
  RunFiles& files_;
  std::vector<std::string> paths_;
  std::string_view missing_message_;
  ByteSource* first_ = nullptr;
};

}  // namespace zoltea
