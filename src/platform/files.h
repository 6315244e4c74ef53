// Files as this program uses them (paths are UTF-8): the odds file opened for
// reading, the report file created new and never over an existing one, what
// stands at a path and which file it is, the error stream, and the
// platform's texts for error numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_stream.h"

namespace zoltea {

// A file descriptor, or the error number of the failed open.
struct OpenResult {
  int fd = -1;
  int error = 0;
};

// Opens an existing file for reading. A directory opens on this platform but
// cannot be read, so it fails here with EISDIR.
OpenResult open_for_reading(const char* path);

// True when anything at all stands at path: a file, readable or not, a
// directory, or a symbolic link even when its target is missing.
bool path_exists(const char* path);

// Creates a new empty file for writing. Fails (EEXIST) rather than touch
// anything that appeared at path since it was tested.
OpenResult create_new_file(const char* path);

// The files that `path` names: on Windows, where the command prompt leaves
// wildcards to the program, every file that matches a path with * or ? in
// its last part, in name order, or the path itself when none does; on POSIX,
// where the shell has expanded them, the path itself.
std::vector<std::string> files_matching(const std::string& path);

// Removes the file at path, if it can.
void remove_file(const char* path);

// Creates a new empty folder: 0, or the error number (EEXIST when anything
// stands at path already).
int create_new_folder(const char* path);

// Removes the empty folder at path, if it can.
void remove_folder(const char* path);

// Where the last part of `path`, the name in its folder, begins: after its
// last folder separator ("/"; on Windows also "\" and a drive's ":"), or 0.
std::size_t name_start(std::string_view path);

// What stands at a path: the path itself, not a symbolic link's target.
enum class PathKind {
  nothing,
  file,  // a regular file
  folder,
  other,  // a symbolic link, a FIFO, a device, ...
};
PathKind path_kind(const char* path);

// One file however it is reached: its device and inode (on Windows, its
// volume and file index). Two paths, or a path and an open file, name the
// same file when their identities are equal.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long file = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The file that `path` names (through links), or nothing when there is none
// or it cannot be looked at.
std::optional<FileIdentity> file_identity(const char* path);

// The file open as standard input, or nothing.
std::optional<FileIdentity> standard_input_identity();

// What a folder holds, by name; false when it cannot be read.
struct FolderEntry {
  std::string name;
  PathKind kind;
};
bool folder_entries(const char* path, std::vector<FolderEntry>& entries);

// The platform's text for an error number, or nullptr when it has none.
const char* error_text(int error);

class FileSource final : public ByteSource {
 public:
  explicit FileSource(int fd);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ReadResult read_some(char* buffer, std::size_t capacity) override;
  void close() override;
  // The next read begins at byte `offset` of a regular file, the bytes
  // delivered counted from there: 0, or the error number of the failed
  // seek.
  int seek_to(long long offset);

  // The bytes delivered so far, and the size of the file as it was opened
  // (-1 for a pipe, a terminal or anything else without one).
  long long bytes_read() const { return bytes_read_; }
  long long size() const { return size_; }

 private:
  int fd_;
  long long bytes_read_ = 0;
  long long size_ = -1;
};

// A sink over a file descriptor. When a write fails, the file is cut back to
// its last commit, so it never ends in a partial report section.
class FileSink final : public ByteSink {
 public:
  // `owned`: the sink closes the descriptor (not so for the error stream).
  FileSink(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  int write_all(const char* bytes, std::size_t count) override;
  void commit() override { committed_ = written_; }
  int close() override;
  // The bytes that stood at the last commit, which a failed write leaves.
  long long committed() const { return committed_; }

 private:
  int fd_;
  bool owned_;
  long long written_ = 0;
  long long committed_ = 0;
};

// The process's standard error stream, fd 2, unbuffered at this level. On a
// terminal that shows UTF-8 (a POSIX terminal whose locale is UTF-8, a
// Windows console set to code page 65001) the family's Shift_JIS text is
// shown as UTF-8, its control bytes as U+FFFD; on every other terminal the
// Shift_JIS bytes go out with their control bytes as "?" (LF, TAB and the
// CR of a CR LF go through: visible_controls.h). To a file or a pipe the
// bytes go out exactly as written.
ByteSink& standard_error_sink();

// The same error stream for the progress line, which draws itself over in
// place with CRs of its own: its own text, converted as above, the control
// bytes untouched. Nothing from a file goes this way.
ByteSink& standard_error_drawing_sink();

// True when the error stream is a terminal (a console on Windows).
bool error_stream_is_terminal();

// The process's standard output, fd 1: only --help and --version write there.
FileSink& standard_output_sink();

// The process's standard input, fd 0, read as bytes (binary on Windows).
FileSource& standard_input_source();

}  // namespace zoltea
