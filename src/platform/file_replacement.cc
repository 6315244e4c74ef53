#include "platform/file_replacement.h"

#include <errno.h>
#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zoltea {

namespace {

// Names tried before a folder is taken to refuse new ones: each is new to
// the folder but for a one in 62^6 chance.
constexpr int NAMES_TRIED = 100;

#ifdef _WIN32
unsigned long long process_id() { return ::GetCurrentProcessId(); }
#else
unsigned long long process_id() {
  return static_cast<unsigned long long>(::getpid());
}
#endif

// Six letters and digits, different from one call to the next and from one
// process to another: the clock, the process and a count, mixed.
std::string unique_characters() {
  static std::atomic<std::uint64_t> calls = 0;
  std::uint64_t mixed =
      static_cast<std::uint64_t>(
          std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (process_id() << 40) ^ (calls.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
  // SplitMix64's finaliser: every input bit moves every output bit.
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
  mixed ^= mixed >> 31;
  constexpr char CHARACTERS[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string characters;
  for (int at = 0; at < 6; ++at) {
    characters += CHARACTERS[mixed % 62];
    mixed /= 62;
  }
  return characters;
}

// The longest file name that every file system the programs meet takes:
// 255 bytes (255 UTF-16 units on Windows, which a name of 255 UTF-8 bytes
// never exceeds).
constexpr std::size_t LONGEST_NAME = 255;

// ".<name>.<tail>" in the folder of `path`, its name cut short (at a
// character's start in UTF-8) where the whole would not fit: an output of
// any valid name can be replaced.
std::string dotted_name(const std::string& path, std::string_view tail) {
  const std::size_t name = name_start(path);
  const std::size_t room = LONGEST_NAME - 2 - tail.size();
  std::string_view kept = std::string_view(path).substr(name);
  if (kept.size() > room) {
    std::size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80)
      --end;
    kept = kept.substr(0, end);
  }
  return path.substr(0, name) + "." + std::string(kept) + "." +
         std::string(tail);
}

std::string name_beside(const std::string& path) {
  return dotted_name(path, unique_characters());
}

// Makes something new with `make` under a name beside `path`, trying
// names until one is free: 0, or the error number of the last try.
template <typename Make>
int make_beside(const char* path, std::string& created, Make make) {
  int error = EEXIST;
  for (int tried = 0; tried < NAMES_TRIED && error == EEXIST; ++tried) {
    created = name_beside(path);
    error = make(created);
  }
  if (error != 0) created.clear();
  return error;
}

#ifdef _WIN32

// The error numbers of the C library for what MoveFileExW says, as its own
// functions give them, so that the messages read alike on every platform.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

int move(const char* from, const char* to, DWORD flags) {
  return ::MoveFileExW(wide_from_utf8(from).c_str(), wide_from_utf8(to).c_str(),
                       flags)
             ? 0
             : errno_of(::GetLastError());
}

#else

int move(const char* from, const char* to) {
  return ::rename(from, to) == 0 ? 0 : errno;
}

#endif

}  // namespace

std::string aside_name(const char* path) { return dotted_name(path, "old"); }

std::string lock_name(const char* path) { return dotted_name(path, "lock"); }

#ifdef _WIN32

OpenResult create_file_beside(const char* path, std::string& created) {
  int fd = -1;
  const int error = make_beside(path, created, [&](const std::string& name) {
    fd = ::_wopen(wide_from_utf8(name.c_str()).c_str(),
                  _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
    return fd >= 0 ? 0 : errno;
  });
  return {error == 0 ? fd : -1, error};
}

int create_folder_beside(const char* path, std::string& created) {
  return make_beside(path, created, [](const std::string& name) {
    return ::_wmkdir(wide_from_utf8(name.c_str()).c_str()) == 0 ? 0 : errno;
  });
}

int move_to_free_name(const char* from, const char* to) {
  return move(from, to, 0);
}

int lock_path(const char* path, std::string_view note, PathLock& lock,
              std::string& left) {
  lock.path = lock_name(path);
  const std::string content =
      std::to_string(process_id()) + "\n" + std::string(note);
  const std::wstring wide = wide_from_utf8(lock.path.c_str());
  // A lock file that its run is deleting refuses to open for a moment.
  constexpr int DENIALS_TRIED = 1000;
  for (int denied = 0;;) {
    // Opened with no sharing: the next run's open fails until this handle
    // closes, which the system does when the process ends, and the file
    // goes with it.
    HANDLE handle = ::CreateFileW(
        wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE,
        nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      char held[512];
      DWORD count = 0;
      left.clear();
      if (::ReadFile(handle, held, sizeof held, &count, nullptr))
        left.assign(held, count);
      ::SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
      ::SetEndOfFile(handle);
      DWORD written = 0;
      ::WriteFile(handle, content.data(), static_cast<DWORD>(content.size()),
                  &written, nullptr);
      lock.handle = handle;
      return 0;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED && ++denied < DENIALS_TRIED) {
      ::Sleep(1);
      continue;
    }
    if (error != ERROR_SHARING_VIOLATION) return errno_of(error);
    ::Sleep(10);
  }
}

int while_locked(const char* path, const std::function<void()>& look) {
  const std::wstring wide = wide_from_utf8(lock_name(path).c_str());
  while (true) {
    HANDLE handle =
        ::CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error =
        handle == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
    // None, or gone (going) with the run that held it.
    if (handle != INVALID_HANDLE_VALUE || error == ERROR_FILE_NOT_FOUND ||
        error == ERROR_ACCESS_DENIED) {
      look();
      if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
      return 0;
    }
    if (error != ERROR_SHARING_VIOLATION) return errno_of(error);
    ::Sleep(10);
  }
}

int add_to_lock(PathLock& lock, std::string_view text) {
  HANDLE handle = static_cast<HANDLE>(lock.handle);
  DWORD written = 0;
  if (::SetFilePointer(handle, 0, nullptr, FILE_END) ==
          INVALID_SET_FILE_POINTER ||
      !::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()),
                   &written, nullptr) ||
      !::FlushFileBuffers(handle))
    return errno_of(::GetLastError());
  return 0;
}

void unlock_path(PathLock& lock) {
  if (lock.handle != nullptr) ::CloseHandle(static_cast<HANDLE>(lock.handle));
  lock.handle = nullptr;
}

int flush_to_disk(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (path_kind(path.c_str()) != PathKind::file) continue;
    HANDLE handle =
        ::CreateFileW(wide_from_utf8(path.c_str()).c_str(), GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return errno_of(::GetLastError());
    const bool flushed = ::FlushFileBuffers(handle);
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    if (!flushed) return errno_of(error);
  }
  return 0;
}

// Windows writes a folder's entries as its file system sees fit.
void flush_folder(const char*) {}

#else

OpenResult create_file_beside(const char* path, std::string& created) {
  int fd = -1;
  const int error = make_beside(path, created, [&](const std::string& name) {
    fd = ::open(name.c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    return fd >= 0 ? 0 : errno;
  });
  return {error == 0 ? fd : -1, error};
}

int create_folder_beside(const char* path, std::string& created) {
  return make_beside(path, created, [](const std::string& name) {
    return ::mkdir(name.c_str(), 0777) == 0 ? 0 : errno;
  });
}

int move_to_free_name(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
    return 0;
  // A file system that cannot refuse to replace: the look and the rename
  // apart, which the lock on the path keeps other runs of the family out of.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (path_kind(to) != PathKind::nothing) return EEXIST;
  return move(from, to);
}

int lock_path(const char* path, std::string_view note, PathLock& lock,
              std::string& left) {
  lock.path = lock_name(path);
  const std::string content =
      std::to_string(process_id()) + "\n" + std::string(note);
  while (true) {
    const int fd = ::open(lock.path.c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return errno;
    // The system drops a lock when its process ends, however it ends.
    int locked = 0;
    do {
      locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    // The run before removes its lock file before it lets go of it: a file
    // no longer at the name was that run's, and the name's lock is another.
    struct stat held;
    struct stat named;
    if (::fstat(fd, &held) == 0 && ::stat(lock.path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      left.clear();
      char buffer[512];
      ssize_t count = 0;
      while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
        left.append(buffer, static_cast<std::size_t>(count));
      if (::ftruncate(fd, 0) != 0 ||
          ::pwrite(fd, content.data(), content.size(), 0) !=
              static_cast<ssize_t>(content.size())) {
        const int error = errno;
        ::close(fd);
        return error;
      }
      lock.fd = fd;
      return 0;
    }
    ::close(fd);
  }
}

int while_locked(const char* path, const std::function<void()>& look) {
  const int fd =
      ::open(lock_name(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT) return errno;
    look();
    return 0;
  }
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  const int error = locked == 0 ? 0 : errno;
  if (error == 0) look();
  ::close(fd);
  return error;
}

int add_to_lock(PathLock& lock, std::string_view text) {
  const off_t end = ::lseek(lock.fd, 0, SEEK_END);
  if (end < 0 ||
      ::pwrite(lock.fd, text.data(), text.size(), end) !=
          static_cast<ssize_t>(text.size()) ||
      ::fsync(lock.fd) != 0)
    return errno;
  return 0;
}

void unlock_path(PathLock& lock) {
  if (lock.fd < 0) return;
  ::unlink(lock.path.c_str());
  ::close(lock.fd);
  lock.fd = -1;
}

int flush_to_disk(const std::vector<std::string>& paths) {
#ifdef __linux__
  // One syncfs writes a whole file system: once for each the paths are on.
  std::vector<dev_t> flushed;
  for (const std::string& path : paths) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return errno;
    if (std::find(flushed.begin(), flushed.end(), status.st_dev) !=
        flushed.end())
      continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error != 0) return error;
    flushed.push_back(status.st_dev);
  }
#else
  for (const std::string& path : paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error != 0) return error;
  }
#endif
  return 0;
}

void flush_folder(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

#endif

}  // namespace zoltea
