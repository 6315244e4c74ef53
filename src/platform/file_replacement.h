// Outputs that take the place of what stands at their paths (--replace):
// each is written whole beside the old one, under a name of its own; the
// names that its run puts aside and into place, the locks that keep two
// runs on one path apart, and the flushes that make it last through a
// crash.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace zoltea {

// A new empty file in the folder of `path`, named ".<its name>.XXXXXX" (six
// characters that no other file there has; the name cut short where the
// whole would pass 255 bytes): an output written whole there
// before it takes the place of the file at `path`. Its path in `created`.
OpenResult create_file_beside(const char* path, std::string& created);

// The same for a new empty folder: 0, or the error number.
int create_folder_beside(const char* path, std::string& created);

// The name beside `path` that its old file or folder is kept under while a
// run puts its new outputs in place: ".<its name>.old", cut short as above.
// Always the same for one path, so that the run after a crash finds it.
std::string aside_name(const char* path);

// Renames `from` to `to` when nothing stands at `to`: 0, or the error number
// (EEXIST when something does). A file or a folder alike.
int move_to_free_name(const char* from, const char* to);

// A lock on the name `path`, held until unlock_path (or the process's end:
// the system drops it then, however the process ends). Runs that lock the
// same path take turns.
struct PathLock {
  std::string path;  // the lock file, ".<its name>.lock" beside `path`
#ifdef _WIN32
  void* handle = nullptr;
#else
  int fd = -1;
#endif
};

// The lock file of `path`: ".<its name>.lock" beside it.
std::string lock_name(const char* path);

// Waits for the lock on `path`, then writes the process's number and, on the
// next line, `note` into its lock file: 0, or the error number. `left` is
// what the lock file held already: what a run that ended without unlocking
// (a kill, a crash) wrote there, or empty.
int lock_path(const char* path, std::string_view note, PathLock& lock,
              std::string& left);

// Calls `look` once no run holds the lock on `path`, holding it meanwhile
// where a lock file is there, and leaves that file as it finds it (none
// made, none removed, nothing written): 0, or the error number.
int while_locked(const char* path, const std::function<void()>& look);

// Adds `text` at the end of the lock file and writes it to the disk: 0, or
// the error number.
int add_to_lock(PathLock& lock, std::string_view text);

// Removes the lock file and lets the next run in.
void unlock_path(PathLock& lock);

// Writes what the system holds of the files and folders at `paths` to the
// disk, in one batch where the system can (syncfs, once for each file
// system), so that a rename that follows cannot reach the disk before them.
// 0, or the error number.
int flush_to_disk(const std::vector<std::string>& paths);

// Writes the folder's entries to the disk (its renames), where the system
// allows it; nothing elsewhere.
void flush_folder(const char* path);

}  // namespace zoltea
