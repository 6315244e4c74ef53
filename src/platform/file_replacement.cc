#include "platform/file_replacement.h"

#include <errno.h>
#include <stdio.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <fcntl.h>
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
// What ".<name>.XXXXXX" adds to the name.
constexpr std::size_t ADDED_TO_NAME = 8;

// ".<name>.XXXXXX" in the folder of `path`, its name cut short (at a
// character's start in UTF-8) where the whole would not fit: an output of
// any valid name can be replaced.
std::string name_beside(const std::string& path) {
  const std::size_t name = name_start(path);
  std::string_view kept = std::string_view(path).substr(name);
  if (kept.size() > LONGEST_NAME - ADDED_TO_NAME) {
    std::size_t end = LONGEST_NAME - ADDED_TO_NAME;
    while (end > 0 && (static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80)
      --end;
    kept = kept.substr(0, end);
  }
  return path.substr(0, name) + "." + std::string(kept) + "." +
         unique_characters();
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

// The way every platform has: the old folder aside, the new one in.
int replace_folder_in_two_steps(const char* from, const char* to,
                                std::string& old) {
  std::string aside;
#ifdef _WIN32
  int error = make_beside(to, aside, [&](const std::string& name) {
    return move(to, name.c_str(), 0);
  });
  if (error != 0) return error;
  error = move(from, to, 0);
  if (error != 0) move(aside.c_str(), to, 0);
#else
  // rename() over an existing name would succeed for an empty folder: the
  // name aside must be new, so it is made first.
  int error = make_beside(to, aside, [](const std::string& name) {
    return ::mkdir(name.c_str(), 0700) == 0 ? 0 : errno;
  });
  if (error != 0) return error;
  error = move(to, aside.c_str());
  if (error == 0) {
    error = move(from, to);
    if (error != 0) move(aside.c_str(), to);
  } else {
    ::rmdir(aside.c_str());
  }
#endif
  if (error == 0) old = aside;
  return error;
}

}  // namespace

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

int replace_file(const char* from, const char* to) {
  return move(from, to, MOVEFILE_REPLACE_EXISTING);
}

int replace_folder(const char* from, const char* to, std::string& old) {
  old.clear();
  if (path_kind(to) == PathKind::nothing) return move(from, to, 0);
  return replace_folder_in_two_steps(from, to, old);
}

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

int replace_file(const char* from, const char* to) { return move(from, to); }

int replace_folder(const char* from, const char* to, std::string& old) {
  old.clear();
  if (path_kind(to) == PathKind::nothing) return move(from, to);
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0) {
    old = from;
    return 0;
  }
  // A file system that cannot swap two names.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  return replace_folder_in_two_steps(from, to, old);
}

#endif

}  // namespace zoltea
