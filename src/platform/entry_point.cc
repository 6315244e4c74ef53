/*
 * Passes the arguments after the command name to program_main and returns its status.
 */
#include "platform/entry_point.h"

#ifdef _WIN32
#include <string>
#include <vector>

#include "platform/wide_text.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int at = 1; at < argc; ++at) {
    arguments.push_back(zoltea::utf8_from_wide(argv[at]));
  }
  // Filled only once arguments is complete, since growing that vector can move its strings and
  // leave earlier pointers dangling.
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
