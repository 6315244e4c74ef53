#include "platform/entry_point.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int at = 1; at < argc; ++at) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, argv[at], -1, nullptr,
                                             0, nullptr, nullptr);
    std::string utf8(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
    if (length > 0) {
      ::WideCharToMultiByte(CP_UTF8, 0, argv[at], -1, utf8.data(), length,
                            nullptr, nullptr);
    }
    utf8.resize(utf8.size() - 1);
    arguments.push_back(std::move(utf8));
  }
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments)
    pointers.push_back(argument.c_str());
  return zoltea::program_main(static_cast<int>(pointers.size()),
                              pointers.data());
}

#else

int main(int argc, char** argv) {
  return zoltea::program_main(argc - 1, argv + 1);
}

#endif
