#include "shell/run_files.h"

#include <algorithm>
#include <cerrno>

#include "platform/file_replacement.h"
#include "platform/interrupt.h"
#include "platform/shift_jis.h"
#include "text/family_texts.h"

namespace zoltea {

namespace {

// The message about an input that is there but cannot be opened: the
// missing message of its kind, its tail changed.
std::string cannot_open_message(std::string_view missing_message) {
  // A message that does not end in the missing tail comes back unchanged.
  std::string message(missing_message);
  if (missing_message.ends_with(MISSING_TAIL)) {
    message.resize(message.size() - MISSING_TAIL.size());
    message += CANNOT_OPEN_TAIL;
  }
  return message;
}

// Where an output would stand: its folder, as a file, and its name there.
// Two paths with the same place name one entry, however they are written
// ("out.txt", "./out.txt"). Nothing when the folder cannot be looked at.
struct Place {
  FileIdentity folder;
  std::string name;
  bool operator==(const Place&) const = default;
};

std::optional<Place> place_of(const std::string& path) {
  const std::size_t start = name_start(path);
  // A bare name such as "out.txt" lies in the current folder, so "." is looked up for it.
  const std::string folder = start == 0 ? "." : path.substr(0, start);
  const std::string name = path.substr(start);
  const std::optional<FileIdentity> identity = file_identity(folder.c_str());
  // "out/", "." and ".." name a folder rather than an entry in one, so they get no place, and
  // take_paths can compare them by text only.
  if (!identity || name.empty() || name == "." || name == "..")
    return std::nullopt;
  return Place{*identity, name};
}

// A folder that holds nothing but files that `own` names, each of `kind`.
bool holds_only_own_files(const char* path, OwnFileName own, FileKind kind) {
  std::vector<FolderEntry> entries;
  if (!folder_entries(path, entries)) return false;
  return std::all_of(
      entries.begin(), entries.end(), [&](const FolderEntry& entry) {
        return entry.kind == PathKind::file && own(entry.name) &&
               file_kind_at((std::string(path) + "/" + entry.name).c_str()) ==
                   kind;
      });
}

// The folders that hold `path`, from its own to the first of the path as
// given ("a/b/c.txt": "a/b", "a"; "c.txt": "."; "/c.txt": "/").
std::vector<std::string> folders_holding(std::string path) {
  std::vector<std::string> folders;
  while (true) {
    const std::size_t start = name_start(path);
    if (start == 0) {
      folders.push_back(".");
      return folders;
    }
    std::string folder = path.substr(0, start - 1);
    // The root, or a drive's ("C:\\", or "C:" itself, the drive's current
    // folder), keeps its separator; no folder is looked at above it.
    const bool root =
        folder.empty() || folder.back() == ':' || path[start - 1] == ':';
    if (root) folder = path.substr(0, start);
    if (folder == path) return folders;
    folders.push_back(folder);
    if (root) return folders;
    path = std::move(folder);
  }
}

// Removes the old folder that a new one has replaced, with its files.
void remove_old_folder(const char* path) {
  std::vector<FolderEntry> entries;
  if (!folder_entries(path, entries)) return;
  for (const FolderEntry& entry : entries) {
    // Entries other than files are not touched, so nothing below this folder is emptied.
    if (entry.kind == PathKind::file)
      remove_file((std::string(path) + "/" + entry.name).c_str());
  }
  remove_folder(path);
}

}  // namespace

std::vector<std::string> expanded_inputs(std::span<const char* const> paths) {
  std::vector<std::string> inputs;
  for (const char* path : paths) {
    for (std::string& match : files_matching(path))
      inputs.push_back(std::move(match));
  }
  return inputs;
}

std::optional<FileKind> file_kind_at(const char* path) {
  const OpenResult opened = open_for_reading(path);
  if (opened.fd < 0) return std::nullopt;
  FileSource file(opened.fd);
  std::string head(KIND_HEAD_SIZE, '\0');
  std::size_t held = 0;
  while (held < head.size()) {
    const ReadResult read = file.read_some(&head[held], head.size() - held);
    if (read.error != 0) return std::nullopt;
    if (read.count == 0) break;
    held += read.count;
  }
  head.resize(held);
  return kind_of_file(head);
}

Status RunFiles::take_paths(const RunPaths& paths) {
  inputs_given_ = static_cast<int>(paths.inputs.size());
  replace_ = paths.replace;
  const std::vector<const char*>& outputs = paths.outputs;
  for (auto output = outputs.begin(); names_files_ && output != outputs.end();
       ++output) {
    const std::string_view text = *output;
    const bool standard = is_standard_stream(*output);
    const std::optional<Place> place =
        standard ? std::nullopt : place_of(*output);
    for (auto earlier = outputs.begin(); earlier != output; ++earlier) {
      const bool same_place =
          place && !is_standard_stream(*earlier) && place == place_of(*earlier);
      if (text == *earlier || same_place)
        return Status::failure(SHARED_OUTPUT_MESSAGE).about(name_of(*output));
    }
    if (standard) continue;
    for (const std::string& input : paths.inputs) {
      if (text == input)
        return Status::failure(OUTPUT_IS_INPUT_MESSAGE).about(name_of(*output));
    }
  }
  if (!replace_) return Status::ok();
  // A file that stands at an output's path is replaced: not if it is read.
  std::vector<FileIdentity> read;
  for (const std::string& input : paths.inputs) {
    const std::optional<FileIdentity> identity =
        is_standard_stream(input.c_str()) ? standard_input_identity()
                                          : file_identity(input.c_str());
    if (identity) read.push_back(*identity);
  }
  for (const char* output : outputs) {
    if (path_kind(output) != PathKind::file) continue;
    const std::optional<FileIdentity> identity = file_identity(output);
    if (identity &&
        std::find(read.begin(), read.end(), *identity) != read.end())
      return Status::failure(OUTPUT_IS_INPUT_MESSAGE).about(name_of(output));
  }
  // A folder replaced takes the files in it away.
  const char* folder = paths.output_folder.c_str();
  if (paths.output_folder.empty() || path_kind(folder) != PathKind::folder)
    return Status::ok();
  const std::optional<FileIdentity> replaced = file_identity(folder);
  for (const std::string& input : paths.inputs) {
    if (is_standard_stream(input.c_str()) || !replaced) continue;
    for (const std::string& holding : folders_holding(input)) {
      if (file_identity(holding.c_str()) == replaced)
        return Status::failure(OUTPUT_IS_INPUT_MESSAGE)
            .about(name_of(input.c_str()));
    }
  }
  return Status::ok();
}

InputProgress RunFiles::input_progress() const {
  InputProgress progress;
  // Standard input adds no size, so once it is in use no total can be given. One input of unknown
  // size has the same effect, and the negative size added to the sum is discarded below.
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
  // Inputs may be opened one at a time: with 5 given and 2 opened so far, the count is 5, while
  // the total covers just the 2.
  progress.files = std::max(progress.files, inputs_given_);
  return progress;
}

Status InputSequence::open_first() {
  return files_.open_input(paths_[0].c_str(), missing_message_, first_);
}

Status InputSequence::open(std::size_t at, OpenedInput& input) {
  input.name = files_.name_of(paths_[at].c_str());
  input.shared = is_standard_input(at);
  if (at == 0 && first_ != nullptr) {
    input.source = first_;
    return Status::ok();
  }
  return files_.open_input(paths_[at].c_str(), missing_message_, input.source);
}

std::string RunFiles::name_of(const char* path) const {
  return names_files_ ? shift_jis_from_utf8(path) : std::string();
}

Status RunFiles::inputs_of_kind(std::span<const char* const> paths,
                                FileKind kind,
                                std::vector<std::string>& inputs) const {
  inputs.clear();
  for (std::string& path : expanded_inputs(paths)) {
    if (path_kind(path.c_str()) != PathKind::folder) {
      inputs.push_back(std::move(path));
      continue;
    }
    std::vector<FolderEntry> entries;
    if (!folder_entries(path.c_str(), entries))
      return Status::failure(FOLDER_UNREADABLE_MESSAGE)
          .about(name_of(path.c_str()));
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) {
                return a.name < b.name;
              });
    const std::size_t before = inputs.size();
    for (const FolderEntry& entry : entries) {
      const bool separated = path.ends_with('/') || path.ends_with('\\');
      std::string file = path + (separated ? "" : "/") + entry.name;
      if (entry.kind != PathKind::file) continue;
      // A file that cannot be read is taken, so that its open says why.
      const std::optional<FileKind> found = file_kind_at(file.c_str());
      if (!found || *found == kind) inputs.push_back(std::move(file));
    }
    if (inputs.size() == before)
      return Status::failure(folder_without_kind_message(kind))
          .about(name_of(path.c_str()));
  }
  return Status::ok();
}

bool is_standard_stream(const char* path) {
  return std::string_view(path) == "-";
}

Status RunFiles::open_input(const char* path, std::string_view missing_message,
                            ByteSource*& source) {
  FileSource* file = nullptr;
  const Status opened = open_input(path, missing_message, file);
  source = file;
  return opened;
}

Status RunFiles::open_input(const char* path, std::string_view missing_message,
                            FileSource*& source) {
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
    // kestramo's message stays as it was, whatever the error.
    const bool missing = opened.error == ENOENT || !names_files_;
    return Status::failure_with_errno(
               missing ? std::string(missing_message)
                       : cannot_open_message(missing_message),
               opened.error)
        .about(name_of(path));
  }
  std::lock_guard lock(inputs_mutex_);
  source = &inputs_.emplace_back(opened.fd);
  return Status::ok();
}

template <typename Create>
Status RunFiles::create_new(const char* path, const std::string& name,
                            std::string_view exists_message,
                            std::string_view create_failed_message,
                            Create create) const {
  // EEXIST: another run created the path between the look and the create.
  if (path_exists(path)) return Status::failure(exists_message).about(name);
  const int error = create();
  if (error == EEXIST) return Status::failure(exists_message).about(name);
  if (error != 0) {
    return Status::failure_with_errno(create_failed_message, error).about(name);
  }
  return Status::ok();
}

std::string RunFiles::written_path(const char* path) const {
  const std::string_view given = path;
  for (const Folder& folder : folders_) {
    // The "/" after the folder's name is required: with "out" being replaced, "out/a.txt" goes to
    // the new folder, but "output/a.txt" merely begins alike and stays as given.
    if (!folder.replaces.empty() && given.starts_with(folder.replaces) &&
        given.substr(folder.replaces.size()).starts_with('/')) {
      return folder.path + std::string(given.substr(folder.replaces.size()));
    }
  }
  return path;
}

Status RunFiles::replaceable(const char* path, FileKind kind,
                             std::string_view exists_message) const {
  const PathKind there = path_kind(path);
  if (there == PathKind::nothing) return Status::ok();
  const std::optional<FileKind> found =
      there == PathKind::file ? file_kind_at(path) : std::nullopt;
  if (found == kind) return Status::ok();
  // kestramo's message stays as it was, whatever stands there.
  if (!found || !names_files_)
    return Status::failure(exists_message).about(name_of(path));
  return Status::failure(replace_refused_message(kind, *found))
      .about(name_of(path));
}

Status RunFiles::create_output(const char* path, FileKind kind,
                               OnFailure on_failure, ByteSink*& sink) {
  return create_output(path, kind, REPORT_EXISTS_MESSAGE,
                       REPORT_CREATE_FAILED_MESSAGE, on_failure, sink);
}

Status RunFiles::create_output(const char* path, FileKind kind,
                               std::string_view exists_message,
                               std::string_view create_failed_message,
                               OnFailure on_failure, ByteSink*& sink) {
  if (is_standard_stream(path)) {
    if (on_failure == OnFailure::remove) standard_output_ = true;
    sink = &standard_output_sink();
    return Status::ok();
  }
  const std::string written = written_path(path);
  // In a folder made to replace another, every output is new; elsewhere,
  // with --replace, an output is written beside the file it replaces.
  if (replace_ && written == path) {
    Status may = replaceable(path, kind, exists_message);
    // Another run may be putting its output in place there: looked at
    // again once it has.
    if (!may.is_ok())
      while_locked(path,
                   [&] { may = replaceable(path, kind, exists_message); });
    if (!may.is_ok()) return may;
    std::string beside;
    const OpenResult opened = create_file_beside(path, beside);
    if (opened.fd < 0) {
      return Status::failure_with_errno(create_failed_message, opened.error)
          .about(name_of(path));
    }
    outputs_.emplace_back().emplace(beside, path, kind, exists_message,
                                    on_failure, opened.fd);
    sink = &outputs_.back()->file;
    return Status::ok();
  }
  int fd = -1;
  const Status created = create_new(written.c_str(), name_of(path),
                                    exists_message, create_failed_message, [&] {
                                      const OpenResult opened =
                                          create_new_file(written.c_str());
                                      fd = opened.fd;
                                      return opened.error;
                                    });
  if (!created.is_ok()) return created;
  outputs_.emplace_back().emplace(written, std::string(), kind, exists_message,
                                  on_failure, fd);
  sink = &outputs_.back()->file;
  return Status::ok();
}

Status RunFiles::create_scratch(const char* path, ByteSink*& sink) {
  int fd = -1;
  const Status created = create_new(path, name_of(path), REPORT_EXISTS_MESSAGE,
                                    REPORT_CREATE_FAILED_MESSAGE, [&] {
                                      const OpenResult opened =
                                          create_new_file(path);
                                      fd = opened.fd;
                                      return opened.error;
                                    });
  if (!created.is_ok()) return created;
  // A copy of a report, never put in another file's place.
  outputs_.emplace_back().emplace(path, std::string(), FileKind::report,
                                  REPORT_EXISTS_MESSAGE, OnFailure::remove, fd);
  sink = &outputs_.back()->file;
  return Status::ok();
}

void RunFiles::remove_scratch(const ByteSink* sink) {
  for (std::optional<Output>& output : outputs_) {
    if (!output || &output->file != sink) continue;
    output->file.close();
    remove_file(output->path.c_str());
    output.reset();
  }
}

Status RunFiles::copy_to_scratch(ByteSource& input,
                                 std::string_view read_failed_message,
                                 const std::string& input_name,
                                 const char* path, ByteSink*& sink,
                                 std::optional<FileSource>& copy) {
  Status status = create_scratch(path, sink);
  if (!status.is_ok()) return status;
  std::vector<char> buffer(BufferedInput::SIZE);
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const ReadResult read = input.read_some(buffer.data(), buffer.size());
    if (read.error != 0) {
      if (interrupt_signal() != 0) return stopped_by_interrupt();
      return Status::failure_with_errno(read_failed_message, read.error)
          .about(input_name);
    }
    if (read.count == 0) break;
    const int error = sink->write_all(buffer.data(), read.count);
    if (error != 0) {
      return Status::failure_with_errno(REPORT_CREATE_FAILED_MESSAGE, error)
          .about(name_of(path));
    }
  }
  const OpenResult opened = open_for_reading(path);
  if (opened.fd < 0) {
    return Status::failure_with_errno(read_failed_message, opened.error)
        .about(name_of(path));
  }
  copy.emplace(opened.fd);
  return Status::ok();
}

Status RunFiles::create_output_folder(const char* path,
                                      std::string_view create_failed_message,
                                      OwnFileName own, FileKind kind) {
  if (replace_) {
    const auto replaceable = [&] {
      const PathKind there = path_kind(path);
      return there == PathKind::nothing ||
             (there == PathKind::folder &&
              holds_only_own_files(path, own, kind));
    };
    bool may = replaceable();
    // Another run may be putting its folder in place there: looked at again
    // once it has.
    if (!may) while_locked(path, [&] { may = replaceable(); });
    if (!may)
      return Status::failure(REPORT_EXISTS_MESSAGE).about(name_of(path));
    std::string beside;
    const int error = create_folder_beside(path, beside);
    if (error != 0) {
      return Status::failure_with_errno(create_failed_message, error)
          .about(name_of(path));
    }
    folders_.push_back({beside, path, own, kind});
    return Status::ok();
  }
  const Status created = create_new(path, name_of(path), REPORT_EXISTS_MESSAGE,
                                    create_failed_message,
                                    [&] { return create_new_folder(path); });
  if (!created.is_ok()) return created;
  folders_.push_back({path, std::string(), own, kind});
  return Status::ok();
}

namespace {

// An output to be put in the place of what stands at `path`: the file or
// folder written at `written`.
struct Target {
  std::string path;
  std::string written;
  bool folder;
  FileKind kind;
  OwnFileName own;  // a folder's
  std::string_view exists_message;
};

// Whether the file or folder at `path` is one that `target` may replace,
// or nothing.
bool replaceable_by(const char* path, const Target& target) {
  const PathKind there = path_kind(path);
  if (there == PathKind::nothing) return true;
  if (target.folder)
    return there == PathKind::folder &&
           holds_only_own_files(path, target.own, target.kind);
  return there == PathKind::file && file_kind_at(path) == target.kind;
}

// Removes the output of `target`'s kind at `path`, a file or a folder.
void remove_output(const char* path, const Target& target) {
  if (target.folder)
    remove_old_folder(path);
  else
    remove_file(path);
}

// The folder that holds `path`.
std::string folder_of(const std::string& path) {
  const std::size_t start = name_start(path);
  return start == 0 ? "." : path.substr(0, start);
}

// Holds the locks of a commit until it has ended, however it ends.
struct HeldLocks {
  std::vector<PathLock> locks;
  HeldLocks() = default;
  HeldLocks(const HeldLocks&) = delete;
  HeldLocks& operator=(const HeldLocks&) = delete;
  ~HeldLocks() {
    for (PathLock& lock : locks) unlock_path(lock);
  }
};

// What a commit writes in each of its lock files, below its process's
// number: each new output and the path it goes to, a line each, so that
// the run after a kill finds every new output that the killed one left.
std::string lock_note(const std::vector<Target>& targets) {
  std::string note;
  for (const Target& target : targets)
    note += target.written + "\n" + target.path + "\n";
  return note;
}

// The lines of a lock file's text below its first (the process's number).
std::vector<std::string> lines_below_first(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = text.find('\n'); start != std::string::npos;) {
    const std::size_t end = text.find('\n', start + 1);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start + 1, end - start - 1));
    start = end;
  }
  return lines;
}

// What a commit adds to its first lock file once every new output is in
// place, before it removes the old ones: an empty line, which no line of a
// path is.
constexpr std::string_view ALL_IN_PLACE = "\n";

// Whether the killed commit whose lock file held `left` had put every new
// output in place: its first lock file says so, as this run took it over
// (`taken_over`, each lock file's path and what it held) or as it stands.
bool all_were_in_place(
    const std::string& left,
    const std::vector<std::pair<std::string, std::string>>& taken_over) {
  const std::vector<std::string> lines = lines_below_first(left);
  if (lines.size() < 2) return false;
  const std::string first = lock_name(lines[1].c_str());
  for (const auto& [path, text] : taken_over) {
    if (path == first)
      return text.ends_with(std::string("\n") + std::string(ALL_IN_PLACE));
  }
  const OpenResult opened = open_for_reading(first.c_str());
  if (opened.fd < 0) return false;
  FileSource file(opened.fd);
  std::string text;
  char buffer[4096];
  while (true) {
    const ReadResult read = file.read_some(buffer, sizeof buffer);
    if (read.error != 0) return false;
    if (read.count == 0) break;
    text.append(buffer, read.count);
  }
  return text.ends_with(std::string("\n") + std::string(ALL_IN_PLACE));
}

// Names the lock file that a killed run left, and removes each new output
// that the run had not yet put in place (as `left`, its lock file's text,
// lists them) where this run replaces the same path.
void clear_what_a_kill_left(const RunFiles& files,
                            const std::vector<Target>& targets,
                            const std::string& left, const PathLock& lock,
                            std::vector<Status>& notices) {
  notices.push_back(Status::failure(STALE_LOCK_MESSAGE)
                        .about(files.name_of(lock.path.c_str())));
  const std::vector<std::string> lines = lines_below_first(left);
  for (std::size_t at = 0; at + 1 < lines.size(); at += 2) {
    const std::string& written = lines[at];
    const auto target = std::find_if(
        targets.begin(), targets.end(),
        [&](const Target& ours) { return ours.path == lines[at + 1]; });
    // Only a name beside the path, as create_file_beside makes them.
    const bool beside = target != targets.end() && !written.empty() &&
                        folder_of(written) == folder_of(target->path) &&
                        written[name_start(written)] == '.';
    if (beside && path_kind(written.c_str()) != PathKind::nothing &&
        replaceable_by(written.c_str(), *target)) {
      remove_output(written.c_str(), *target);
      notices.push_back(Status::failure(LEFT_OUTPUT_REMOVED_MESSAGE)
                            .about(files.name_of(written.c_str())));
    }
  }
}

}  // namespace

Status RunFiles::commit_outputs(std::vector<Status>& notices) {
  std::vector<Target> targets;
  for (const Folder& folder : folders_) {
    if (!folder.replaces.empty())
      targets.push_back({folder.replaces, folder.path, true, folder.kind,
                         folder.own, REPORT_EXISTS_MESSAGE});
  }
  for (std::optional<Output>& output : outputs_) {
    if (output && !output->replaces.empty())
      targets.push_back({output->replaces, output->path, false, output->kind,
                         nullptr, output->exists_message});
  }
  if (targets.empty()) return Status::ok();
  // Closed before they move (Windows moves no open file, nor a folder with
  // a file open in it), and on the disk before any takes an old one's
  // place, so that after a crash each is whole old or whole new.
  std::vector<std::string> written;
  for (std::optional<Output>& output : outputs_) {
    if (!output) continue;
    const int error = output->file.close();
    if (error != 0) {
      return Status::failure_with_errno(REPORT_WRITE_FAILED_MESSAGE, error)
          .about(name_of(output->replaces.empty() ? output->path.c_str()
                                                  : output->replaces.c_str()));
    }
    written.push_back(output->path);
  }
  for (const Folder& folder : folders_) written.push_back(folder.path);
  const int flushed = flush_to_disk(written);
  if (flushed != 0) {
    return Status::failure_with_errno(REPLACE_FAILED_MESSAGE, flushed)
        .about(name_of(targets.front().path.c_str()));
  }
  // Runs whose outputs overlap take turns, each taking its locks in the
  // same order, so that none waits for another that waits for it.
  std::sort(targets.begin(), targets.end(),
            [](const Target& a, const Target& b) { return a.path < b.path; });
  const std::string note = lock_note(targets);
  HeldLocks held;
  held.locks.resize(targets.size());
  std::vector<std::pair<std::string, std::string>> taken_over;
  for (std::size_t at = 0; at < targets.size(); ++at) {
    const Target& target = targets[at];
    std::string left;
    const int error =
        lock_path(target.path.c_str(), note, held.locks[at], left);
    if (error != 0) {
      return Status::failure_with_errno(REPLACE_FAILED_MESSAGE, error)
          .about(name_of(target.path.c_str()));
    }
    if (left.empty()) continue;
    taken_over.emplace_back(held.locks[at].path, left);
    clear_what_a_kill_left(*this, targets, left, held.locks[at], notices);
    // An old output that a killed commit had put aside: removed when every
    // new output of that commit was in place, else put back, so that the
    // set it belongs to is whole again before this run replaces it.
    const std::string aside = aside_name(target.path.c_str());
    if (path_kind(aside.c_str()) == PathKind::nothing ||
        !replaceable_by(aside.c_str(), target) ||
        !replaceable_by(target.path.c_str(), target))
      continue;
    if (all_were_in_place(left, taken_over)) {
      remove_output(aside.c_str(), target);
      notices.push_back(Status::failure(LEFT_ASIDE_REMOVED_MESSAGE)
                            .about(name_of(aside.c_str())));
      continue;
    }
    if (path_kind(target.path.c_str()) != PathKind::nothing)
      remove_output(target.path.c_str(), target);
    if (move_to_free_name(aside.c_str(), target.path.c_str()) == 0)
      notices.push_back(Status::failure(RESTORED_OUTPUT_MESSAGE)
                            .about(name_of(target.path.c_str())));
  }
  // Every target looked at again before the first rename: a path that has
  // come to hold something else meanwhile stops the run with nothing moved.
  for (const Target& target : targets) {
    const char* path = target.path.c_str();
    const Status may =
        !target.folder ? replaceable(path, target.kind, target.exists_message)
        : replaceable_by(path, target)
            ? Status::ok()
            : Status::failure(REPORT_EXISTS_MESSAGE).about(name_of(path));
    if (!may.is_ok()) return may;
  }
  // Each old output aside, its new one in; on any failure every name goes
  // back to what it held, and the new outputs are left for
  // remove_failed_outputs.
  std::vector<bool> put_aside(targets.size(), false);
  std::size_t moved_in = 0;
  int error = 0;
  for (; moved_in < targets.size(); ++moved_in) {
    const Target& target = targets[moved_in];
    const std::string aside = aside_name(target.path.c_str());
    if (path_kind(target.path.c_str()) != PathKind::nothing) {
      error = move_to_free_name(target.path.c_str(), aside.c_str());
      if (error != 0) break;
      put_aside[moved_in] = true;
    }
    error = move_to_free_name(target.written.c_str(), target.path.c_str());
    if (error != 0) break;
  }
  if (error != 0) {
    for (std::size_t at = moved_in + 1; at-- > 0;) {
      const Target& target = targets[at];
      if (at < moved_in)
        move_to_free_name(target.path.c_str(), target.written.c_str());
      if (put_aside[at])
        move_to_free_name(aside_name(target.path.c_str()).c_str(),
                          target.path.c_str());
    }
    return Status::failure_with_errno(REPLACE_FAILED_MESSAGE, error)
        .about(name_of(targets[moved_in].path.c_str()));
  }
  // The renames on the disk before the old outputs go.
  std::vector<std::string> folders;
  for (const Target& target : targets) {
    const std::string folder = folder_of(target.path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      flush_folder(folder.c_str());
      folders.push_back(folder);
    }
  }
  // A kill from here on leaves the new set, which the next run keeps.
  add_to_lock(held.locks.front(), ALL_IN_PLACE);
  for (std::size_t at = 0; at < targets.size(); ++at) {
    if (put_aside[at])
      remove_output(aside_name(targets[at].path.c_str()).c_str(), targets[at]);
  }
  // Every output is in its place: none is to be removed any more.
  outputs_.clear();
  folders_.clear();
  return Status::ok();
}

void RunFiles::remove_on_failure(const ByteSink* sink) {
  for (std::optional<Output>& output : outputs_) {
    if (output && &output->file == sink) output->on_failure = OnFailure::remove;
  }
}

bool RunFiles::remove_failed_outputs() {
  for (std::optional<Output>& output : outputs_) {
    if (!output) continue;
    // A kept output with 500 bytes committed stays, and one with 0 goes. One written beside an old
    // file goes whatever it holds.
    const bool kept = output->on_failure == OnFailure::keep &&
                      output->replaces.empty() && output->file.committed() > 0;
    if (kept) continue;
    // Copied first, since the reset destroys the entry that holds the path.
    const std::string path = output->path;
    output.reset();  // closed before it is removed
    remove_file(path.c_str());
  }
  // Their folders last, once empty.
  for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
    remove_folder(folder->path.c_str());
  folders_.clear();
  return standard_output_;
}

}  // namespace zoltea
