// Text between UTF-8, the form in which paths and arguments travel through
// the programs on every platform, and the wide characters (UTF-16) that the
// Windows API takes and gives. Windows only: elsewhere the system's calls take
// the UTF-8 bytes as they are.
#pragma once

#ifdef _WIN32

#include <string>

namespace zoltea {

// A sequence that is not UTF-8 comes out as U+FFFD, as the API converts it.
std::wstring wide_from_utf8(const char* utf8);

// An unpaired surrogate comes out as U+FFFD.
std::string utf8_from_wide(const wchar_t* wide);

}  // namespace zoltea

#endif
