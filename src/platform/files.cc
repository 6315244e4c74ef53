#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zoltea {

OpenResult open_for_reading(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {-1, errno};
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

const char* error_text(int error) {
  // strerrordesc_np answers nullptr for a number without a text, where
  // strerror would make one up ("Unknown error 1234").
  return ::strerrordesc_np(error);
}

FileSource::~FileSource() { close(); }

void FileSource::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

ReadResult FileSource::read_some(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = ::read(fd_, buffer, capacity);
    if (count >= 0) return {static_cast<std::size_t>(count), 0};
    if (errno != EINTR) return {0, errno};
  }
}

FileSink::~FileSink() { close(); }

int FileSink::write_all(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t done = ::write(fd_, bytes, count);
    if (done < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      if (owned_ && written_ > committed_) {
        // Best effort: a file that cannot be cut keeps the partial bytes.
        if (::ftruncate(fd_, committed_) == 0) written_ = committed_;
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
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

FileSink& standard_error_sink() {
  static FileSink sink(STDERR_FILENO, false);
  return sink;
}

}  // namespace zoltea
