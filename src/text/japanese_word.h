// A Japanese word in the two encodings the family meets: Shift_JIS, which its
// files are written in, and UTF-8, which tables and CSV output use.
#pragma once

#include <string_view>

namespace zoltea {

struct JapaneseWord {
  std::string_view utf8;
  std::string_view shift_jis;
};

}  // namespace zoltea
