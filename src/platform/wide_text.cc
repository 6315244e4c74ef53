/*
 * Converts between UTF-8 and UTF-16 with the Windows API, calling it once to measure and once to
 * fill.
 */
#include "platform/wide_text.h"

#ifdef _WIN32

#include <windows.h>

namespace zoltea {

std::wstring wide_from_utf8(const char* utf8) {
  // With -1 as the input length, the count includes the terminating null, so 1 means empty text
  // and 0 means failure.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (length <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
  wide.resize(wide.size() - 1);
  return wide;
}

std::string utf8_from_wide(const wchar_t* wide) {
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr,
                        nullptr);
  utf8.resize(utf8.size() - 1);
  return utf8;
}

}  // namespace zoltea

#endif
