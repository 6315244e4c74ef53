// The process entry point. Each program defines program_main; the platform's
// main hands it the arguments after the command name, as UTF-8 on every
// platform (on Windows they are taken as wide characters, so that Japanese
// file names survive whatever the ANSI code page).
#pragma once

namespace zoltea {

// Defined by each program. Returns the exit status.
int program_main(int argument_count, const char* const* arguments);

}  // namespace zoltea
