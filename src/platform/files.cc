#include "platform/files.h"

#include <errno.h>
#include <string.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/interrupt.h"
#include "platform/shift_jis.h"
#include "platform/visible_controls.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zoltea {

#ifdef _WIN32

// Paths travel through the program as UTF-8 and reach the file system as
// wide characters, so that any file name works whatever the ANSI code page.
OpenResult open_for_reading(const char* path) {
  const std::wstring wide = wide_from_utf8(path);
  const int fd = ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
  if (fd >= 0) return {fd, 0};
  const int error = errno;
  // A folder fails to open with EACCES here; say what it is.
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {-1, EISDIR};
  }
  return {-1, error};
}

bool path_exists(const char* path) {
  // The attributes of a symbolic link are its own, target or no target.
  return ::GetFileAttributesW(wide_from_utf8(path).c_str()) !=
         INVALID_FILE_ATTRIBUTES;
}

OpenResult create_new_file(const char* path) {
  const int fd = ::_wopen(wide_from_utf8(path).c_str(),
                          _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                          _S_IREAD | _S_IWRITE);
  if (fd < 0) return {-1, errno};
  return {fd, 0};
}

void remove_file(const char* path) { ::_wremove(wide_from_utf8(path).c_str()); }

int create_new_folder(const char* path) {
  return ::_wmkdir(wide_from_utf8(path).c_str()) == 0 ? 0 : errno;
}

void remove_folder(const char* path) {
  ::_wrmdir(wide_from_utf8(path).c_str());
}

std::size_t name_start(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

PathKind path_kind(const char* path) {
  const DWORD attributes = ::GetFileAttributesW(wide_from_utf8(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::nothing;
  // A symbolic link or a junction, to a file or to a folder.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return PathKind::other;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::folder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return PathKind::other;
  return PathKind::file;
}

namespace {

std::optional<FileIdentity> identity_of(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information;
  if (::GetFileType(file) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(file, &information)) {
    return std::nullopt;
  }
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
          information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> file_identity(const char* path) {
  // No access asked: the file is only looked at. A folder opens only so.
  const HANDLE file = ::CreateFileW(
      wide_from_utf8(path).c_str(), 0,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::optional<FileIdentity> identity = identity_of(file);
  ::CloseHandle(file);
  return identity;
}

std::optional<FileIdentity> standard_input_identity() {
  return identity_of(::GetStdHandle(STD_INPUT_HANDLE));
}

bool folder_entries(const char* path, std::vector<FolderEntry>& entries) {
  entries.clear();
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(
      wide_from_utf8((std::string(path) + "\\*").c_str()).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    const std::string name = utf8_from_wide(found.cFileName);
    if (name == "." || name == "..") continue;
    const DWORD attributes = found.dwFileAttributes;
    const PathKind kind =
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? PathKind::other
        : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? PathKind::folder
                                                         : PathKind::file;
    entries.push_back({name, kind});
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return true;
}

std::vector<std::string> files_matching(const std::string& path) {
  const std::size_t folder_end = path.find_last_of("/\\:");
  const std::string folder =
      folder_end == std::string::npos ? "" : path.substr(0, folder_end + 1);
  if (path.find_first_of("*?", folder.size()) == std::string::npos)
    return {path};
  std::vector<std::string> matches;
  WIN32_FIND_DATAW found;
  const HANDLE search =
      ::FindFirstFileW(wide_from_utf8(path.c_str()).c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        matches.push_back(folder + utf8_from_wide(found.cFileName));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  if (matches.empty()) return {path};
  std::sort(matches.begin(), matches.end());
  return matches;
}

const char* error_text(int error) { return ::strerror(error); }

namespace {

// How long a read that Ctrl-C cut short waits for the handler to run: far
// longer than a thread takes to start, far shorter than a user notices.
constexpr int INTERRUPT_WAIT_MILLISECONDS = 100;

// A read of a pipe or of the console waits for input. Ctrl-C cuts it short
// (the console's own Ctrl-C, or CancelSynchronousIo from the handler's
// thread) with ERROR_OPERATION_ABORTED, maybe before the handler has set
// the flag; such a read is the interrupt, as EINTR is on POSIX.
int seek_bytes(int fd, long long offset) {
  return ::_lseeki64(fd, offset, SEEK_SET) < 0 ? errno : 0;
}

ReadResult read_bytes(int fd, char* buffer, std::size_t capacity) {
  int count = -1;
  int error = 0;
  bool aborted = false;
  {
    const InterruptibleWait wait;
    if (interrupt_signal() != 0) return {0, EINTR};
    ::SetLastError(ERROR_SUCCESS);
    count = ::_read(
        fd, buffer,
        static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX)));
    error = errno;
    aborted = ::GetLastError() == ERROR_OPERATION_ABORTED;
  }
  if (count <= 0 && aborted &&
      interrupt_arrives_within(INTERRUPT_WAIT_MILLISECONDS)) {
    return {0, EINTR};
  }
  if (count < 0) return {0, error};
  return {static_cast<std::size_t>(count), 0};
}
int write_bytes(int fd, const char* bytes, std::size_t count) {
  return ::_write(fd, bytes,
                  static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}
int cut_to(int fd, long long length) {
  return ::_chsize_s(fd, length) == 0 ? 0 : -1;
}
int close_fd(int fd) { return ::_close(fd); }

long long regular_file_size(int fd) {
  struct _stat64 status;
  if (::_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFREG) == 0)
    return -1;
  return status.st_size;
}

FileSink& error_file_sink() {
  // The error stream starts in text mode, which would write "\r\r\n".
  static const bool binary = ::_setmode(2, _O_BINARY) != -1;
  static FileSink sink(2, false);
  (void)binary;
  return sink;
}

// True when the error stream is a console that shows UTF-8.
bool error_stream_shows_utf8() {
  const HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  return ::GetFileType(errors) == FILE_TYPE_CHAR &&
         ::GetConsoleMode(errors, &mode) && ::GetConsoleOutputCP() == CP_UTF8;
}

}  // namespace

bool error_stream_is_terminal() {
  return ::GetFileType(::GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_CHAR;
}

FileSink& standard_output_sink() {
  static const bool binary = ::_setmode(1, _O_BINARY) != -1;
  static FileSink sink(1, false);
  (void)binary;
  return sink;
}

FileSource& standard_input_source() {
  // In text mode a Ctrl-Z would end the input and CR LF arrive as LF.
  static const bool binary = ::_setmode(0, _O_BINARY) != -1;
  static FileSource source(0);
  (void)binary;
  return source;
}

#else

OpenResult open_for_reading(const char* path) {
  int fd = -1;
  for (;;) {
    // The open of a FIFO waits for a writer.
    const InterruptibleWait wait;
    if (interrupt_signal() != 0) return {-1, EINTR};
    fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) break;
    // EINTR with no interrupt asked: a signal of no concern, such as the
    // SIGCONT after a stop.
    if (errno != EINTR || interrupt_signal() != 0) return {-1, errno};
  }
  struct stat status;
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return {-1, EISDIR};
  }
  return {fd, 0};
}

bool path_exists(const char* path) {
  struct stat status;
  return ::lstat(path, &status) == 0;
}

OpenResult create_new_file(const char* path) {
  const int fd =
      ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return {-1, errno};
  return {fd, 0};
}

void remove_file(const char* path) { ::unlink(path); }

int create_new_folder(const char* path) {
  return ::mkdir(path, 0777) == 0 ? 0 : errno;
}

void remove_folder(const char* path) { ::rmdir(path); }

namespace {

PathKind kind_of(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return PathKind::file;
  if (S_ISDIR(status.st_mode)) return PathKind::folder;
  return PathKind::other;
}

FileIdentity identity_of(const struct stat& status) {
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
}

}  // namespace

std::size_t name_start(std::string_view path) {
  const std::size_t separator = path.find_last_of('/');
  return separator == std::string_view::npos ? 0 : separator + 1;
}

PathKind path_kind(const char* path) {
  struct stat status;
  if (::lstat(path, &status) != 0) return PathKind::nothing;
  return kind_of(status);
}

std::optional<FileIdentity> file_identity(const char* path) {
  struct stat status;
  if (::stat(path, &status) != 0) return std::nullopt;
  return identity_of(status);
}

std::optional<FileIdentity> standard_input_identity() {
  struct stat status;
  if (::fstat(STDIN_FILENO, &status) != 0) return std::nullopt;
  return identity_of(status);
}

bool folder_entries(const char* path, std::vector<FolderEntry>& entries) {
  entries.clear();
  DIR* folder = ::opendir(path);
  if (folder == nullptr) return false;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status;
    const std::string at = std::string(path) + "/" + name;
    const PathKind kind =
        ::lstat(at.c_str(), &status) == 0 ? kind_of(status) : PathKind::other;
    entries.push_back({name, kind});
  }
  ::closedir(folder);
  return true;
}

std::vector<std::string> files_matching(const std::string& path) {
  return {path};
}

const char* error_text(int error) {
  // strerrordesc_np answers nullptr for a number without a text, where
  // strerror would make one up ("Unknown error 1234").
  return ::strerrordesc_np(error);
}

namespace {

ReadResult read_bytes(int fd, char* buffer, std::size_t capacity) {
  // A read of a pipe or a terminal waits for input.
  const InterruptibleWait wait;
  if (interrupt_signal() != 0) return {0, EINTR};
  const ssize_t count = ::read(fd, buffer, capacity);
  if (count < 0) return {0, errno};
  return {static_cast<std::size_t>(count), 0};
}
ssize_t write_bytes(int fd, const char* bytes, std::size_t count) {
  return ::write(fd, bytes, count);
}

int seek_bytes(int fd, long long offset) {
  return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0;
}
int cut_to(int fd, long long length) { return ::ftruncate(fd, length); }
int close_fd(int fd) { return ::close(fd); }

long long regular_file_size(int fd) {
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return status.st_size;
}

FileSink& error_file_sink() {
  static FileSink sink(STDERR_FILENO, false);
  return sink;
}

// True when the error stream is a terminal that shows UTF-8.
bool error_stream_shows_utf8() {
  return ::isatty(STDERR_FILENO) == 1 &&
         locale_is_utf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                        std::getenv("LANG"));
}

}  // namespace

bool error_stream_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

FileSink& standard_output_sink() {
  static FileSink sink(STDOUT_FILENO, false);
  return sink;
}

FileSource& standard_input_source() {
  static FileSource source(STDIN_FILENO);
  return source;
}

#endif

ByteSink& standard_error_sink() {
  static VisibleControlsSink shown_utf8(error_file_sink(), SHOWN_CONTROL_UTF8);
  static Utf8ConvertingSink converting(shown_utf8);
  static VisibleControlsSink shown(error_file_sink(), SHOWN_CONTROL_BYTE);
  static ByteSink& sink =
      error_stream_shows_utf8()    ? static_cast<ByteSink&>(converting)
      : error_stream_is_terminal() ? static_cast<ByteSink&>(shown)
                                   : error_file_sink();
  return sink;
}

ByteSink& standard_error_drawing_sink() {
  // A decoder of its own: a lead byte that the text left waiting is not
  // taken for the lead of the line's first character.
  static Utf8ConvertingSink converting(error_file_sink());
  static ByteSink& sink = error_stream_shows_utf8()
                              ? static_cast<ByteSink&>(converting)
                              : error_file_sink();
  return sink;
}

FileSource::FileSource(int fd) : fd_(fd), size_(regular_file_size(fd)) {}

FileSource::~FileSource() { close(); }

int FileSource::seek_to(long long offset) {
  const int error = seek_bytes(fd_, offset);
  if (error == 0) bytes_read_ = offset;
  return error;
}

void FileSource::close() {
  if (fd_ >= 0) close_fd(fd_);
  fd_ = -1;
}

ReadResult FileSource::read_some(char* buffer, std::size_t capacity) {
  for (;;) {
    const ReadResult read = read_bytes(fd_, buffer, capacity);
    if (read.error == 0) {
      bytes_read_ += static_cast<long long>(read.count);
      return read;
    }
    // An interrupt ends a read that waits for input: the run stops.
    if (read.error != EINTR || interrupt_signal() != 0) return read;
  }
}

FileSink::~FileSink() { close(); }

int FileSink::write_all(const char* bytes, std::size_t count) {
  while (count > 0) {
    const auto done = write_bytes(fd_, bytes, count);
    if (done < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      if (owned_ && written_ > committed_) {
        // Best effort: a file that cannot be cut keeps the partial bytes.
        if (cut_to(fd_, committed_) == 0) written_ = committed_;
      }
      return error;
    }
    written_ += done;
    bytes += done;
    count -= static_cast<std::size_t>(done);
  }
  return 0;
}

int FileSink::close() {
  if (!owned_ || fd_ < 0) return 0;
  const int result = close_fd(fd_);
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

}  // namespace zoltea
