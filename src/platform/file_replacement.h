// Outputs that take the place of what stands at their paths (--replace):
// each is written whole beside the old one, under a name of its own, and
// then put in its place in one step, so that no reader ever finds half an
// output, and a run that fails leaves the old one as it was.
#pragma once

#include <string>

#include "platform/files.h"

namespace zoltea {

// A new empty file in the folder of `path`, named ".<its name>.XXXXXX" (six
// characters that no other file there has; the name cut short where the
// whole would pass 255 bytes): an output written whole there
// before it takes the place of the file at `path`. Its path in `created`.
OpenResult create_file_beside(const char* path, std::string& created);

// The same for a new empty folder: 0, or the error number.
int create_folder_beside(const char* path, std::string& created);

// Puts the file at `from` in the place of `to`, whatever file stands there,
// in one step: a reader of `to` finds the old file or the new one, whole.
// The entry at `to` is replaced, never written through (a symbolic link is
// replaced, not its target). 0, or the error number.
int replace_file(const char* from, const char* to);

// Puts the folder at `from` in the place of the folder at `to`, or at `to`
// when nothing stands there: 0, or the error number, and the old folder is
// then at `old` (empty when there was none) for the caller to remove. On
// Linux the two change places in one step (renameat2 with RENAME_EXCHANGE);
// on Windows, and where the file system cannot do that, the old folder is
// first renamed aside (".<name>.XXXXXX"), then the new one into its place,
// and the old one is put back when the new one cannot go in.
int replace_folder(const char* from, const char* to, std::string& old);

}  // namespace zoltea
