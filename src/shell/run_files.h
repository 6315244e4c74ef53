// The files of one run, which the shell opens and creates for the program
// and answers for: inputs open for reading, outputs created new (never over
// anything at their paths), or, with --replace, written beside what stands
// there and put in its place once the run has succeeded, and, when the run
// fails, every output that the failure leaves worthless removed again.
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
#include "platform/input_opener.h"
#include "text/output_kinds.h"

namespace zoltea {

// How far a run has read its inputs.
struct InputProgress {
  int files = 0;        // inputs given
  int begun = 0;        // of them, those read from
  long long read = 0;   // bytes read of all
  long long total = 0;  // the sizes of those opened, or 0 when one has none
                        // (a pipe)
};

// What becomes of an output when its run fails.
enum class OnFailure {
  remove,  // half an output is of no use to anyone
  keep,    // it ends on a whole unit (kestramo's report: whole sections),
           // unless it holds nothing at all
};

// The paths of a run's command line, taken before any file is touched.
struct RunPaths {
  std::vector<std::string> inputs;  // their wildcards expanded
  std::vector<const char*> outputs;
  // --replace: an output takes the place of a file of its own kind at its
  // path.
  bool replace = false;
  // A folder that the run writes outputs into and, with --replace, puts in
  // the place of the folder there: no input may lie in it.
  std::string output_folder;
};

// "-": standard input where an input is named, standard output where an
// output is.
bool is_standard_stream(const char* path);

// The input paths of a command line, their wildcards expanded where the
// platform leaves that to the program (files_matching).
std::vector<std::string> expanded_inputs(std::span<const char* const> paths);

// The kind of the file at `path` by its head (kind_of_file); nothing when it
// cannot be read.
std::optional<FileKind> file_kind_at(const char* path);

// A test of a file name in a folder that an output folder may replace:
// whether the file is one that the program itself writes there.
using OwnFileName = bool (*)(std::string_view name);

// What ends the name of a report's copy beside the output it is read for.
inline constexpr std::string_view REPORT_COPY_END = ".report-copy";

class RunFiles {
 public:
  // `names_files`: every failure to open or create a file names its path,
  // and the paths are checked against each other (take_paths).
  explicit RunFiles(bool names_files) : names_files_(names_files) {}
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;

  // The run's paths, before it opens or creates anything: how many inputs
  // it has, and whether its outputs replace what stands at their paths.
  // Where the run names its files, two outputs on one path (by its text, or
  // one folder and one name), or an output on the path of an input (by its
  // text, or, where the output stands already to be replaced, the same
  // file, or a file in the output folder to be replaced) is the message
  // that says so.
  Status take_paths(const RunPaths& paths);

  // Opens the file at `path`, or standard input for "-"; on failure,
  // `missing_message` with the error number of the failed open, or, where
  // the run names its files, that the path is a folder, or, for a file that
  // is there but cannot be opened, the same message saying so (its tail
  // "は存在しません。" as "を開けません。"). Threads may open inputs at once;
  // each source is then read by one of them.
  Status open_input(const char* path, std::string_view missing_message,
                    ByteSource*& source);
  // The same, the file itself: for a reader that goes back in it.
  Status open_input(const char* path, std::string_view missing_message,
                    FileSource*& source);

  // Creates the file at `path`, or takes standard output for "-". When
  // anything stands at the path already (a file, a folder, a symbolic
  // link), it is left as it is and the answer is the output-exists message;
  // when the file cannot be created, the create-failed message with its
  // error number. With --replace, a regular file of the output's `kind` at
  // the path is no obstacle: the output is written beside it
  // (create_file_beside) and put in its place by commit_outputs. A file of
  // another kind is refused: where the run names its files, by a message
  // that says what the file looks like; else by the exists message.
  Status create_output(const char* path, FileKind kind, OnFailure on_failure,
                       ByteSink*& sink);
  // The same, with messages of its own for an output of another kind.
  Status create_output(const char* path, FileKind kind,
                       std::string_view exists_message,
                       std::string_view create_failed_message,
                       OnFailure on_failure, ByteSink*& sink);

  // A file of the run's own, created new at `path` whatever --replace says,
  // removed if the run fails, and by remove_scratch once it has served.
  Status create_scratch(const char* path, ByteSink*& sink);
  void remove_scratch(const ByteSink* sink);
  // `input` (standard input or a pipe: what cannot be read again; a report,
  // whose copy is named after the output with REPORT_COPY_END) copied to
  // a scratch file at `path` (`sink`), and opened there as `copy` to be read
  // as a file is. A failed read is `read_failed_message` about
  // `input_name`. Stops at an interrupt.
  Status copy_to_scratch(ByteSource& input,
                         std::string_view read_failed_message,
                         const std::string& input_name, const char* path,
                         ByteSink*& sink, std::optional<FileSource>& copy);

  // The output of `sink` is removed if the run fails, whatever it holds: a
  // kept output whose whole units say nothing the run was asked for.
  void remove_on_failure(const ByteSink* sink);

  // Not while other threads open or read inputs.
  InputProgress input_progress() const;

  // Creates a folder new for outputs, removed again (once its outputs are)
  // when the run fails; anything at `path` already is the exists message.
  // With --replace, a folder at the path that holds nothing but files that
  // `own` names, each of `kind` (the program's own folder), is no obstacle:
  // the new one is made beside it, its outputs are created there, and it
  // takes the old one's place at commit_outputs.
  Status create_output_folder(const char* path,
                              std::string_view create_failed_message,
                              OwnFileName own, FileKind kind);

  // What a message about the file at `path` names it by: the path as given,
  // in Shift_JIS; empty when this run names no files.
  std::string name_of(const char* path) const;

  // Inputs that are all of one kind, as expanded_inputs gives them, each
  // folder among them read as the files of `kind` in it, in the order of
  // their names: the other files in it (a note, a file of another kind) and
  // the folders in it are left out; a file that cannot be read is taken,
  // for its open to say why. A folder that holds no file of the kind is the
  // message that says so.
  Status inputs_of_kind(std::span<const char* const> paths, FileKind kind,
                        std::vector<std::string>& inputs) const;

  // After a run that succeeded: puts every output written beside what it
  // replaces in its place, all or none. The new outputs are written to the
  // disk first (flush_to_disk); the run then takes a lock on every path it
  // replaces, in the paths' order, so that runs on overlapping paths take
  // turns; clears what a killed run left there (its lock, its new output
  // beside, an old output put aside, which goes back), each said in
  // `notices`; looks at every path again (one that has come to hold
  // something else is the exists message, or the message that refuses its
  // kind); and then, one path after another, puts the old output aside and
  // the new one in. When a rename fails, every name goes back to what it
  // held and the new outputs are left for remove_failed_outputs; else the
  // folders' renames are flushed and the old outputs removed.
  Status commit_outputs(std::vector<Status>& notices);

  // After a failed run: closes and removes every output created to be
  // removed on failure, and every kept output that holds no whole unit;
  // every output written beside an old one, which stays as it was.
  // True when one of them was standard output, which cannot be taken back.
  bool remove_failed_outputs();

 private:
  // Makes something new at `path` with `create`, which answers its error
  // number (0 when it made it); anything at the path already, before or
  // during the create, is `exists_message` about `name`.
  template <typename Create>
  Status create_new(const char* path, const std::string& name,
                    std::string_view exists_message,
                    std::string_view create_failed_message,
                    Create create) const;
  // With --replace, whether the file at `path` may be replaced by an output
  // of `kind`: ok, or the message that refuses it.
  Status replaceable(const char* path, FileKind kind,
                     std::string_view exists_message) const;
  // Where an output at `path` is written: in the folder made to replace
  // the one that `path` is in, or at `path` itself.
  std::string written_path(const char* path) const;

  struct Output {
    Output(std::string written, std::string replacing, FileKind of_kind,
           std::string_view exists, OnFailure when_failed, int fd)
        : path(std::move(written)),
          replaces(std::move(replacing)),
          kind(of_kind),
          exists_message(exists),
          on_failure(when_failed),
          file(fd, true) {}
    std::string path;      // where it is written
    std::string replaces;  // where it goes once the run has succeeded
    FileKind kind;
    std::string_view exists_message;  // for what stands there by then
    OnFailure on_failure;
    FileSink file;
  };
  struct Folder {
    std::string path;
    std::string replaces;
    OwnFileName own;
    FileKind kind;
  };
  bool names_files_;
  bool replace_ = false;
  int inputs_given_ = 0;
  bool standard_output_ = false;  // taken for an output to be removed
  std::mutex inputs_mutex_;  // for inputs opened on several threads at once
  std::deque<FileSource> inputs_;
  bool standard_input_ = false;
  std::deque<std::optional<Output>> outputs_;
  std::vector<Folder> folders_;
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
  // Input `at`, what its messages call it, and whether it is shared.
  Status open(std::size_t at, OpenedInput& input);
  // The inputs' opener, for the step that reads them.
  InputOpener opener() {
    return
        [this](std::size_t at, OpenedInput& input) { return open(at, input); };
  }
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
