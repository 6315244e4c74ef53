// The ten racecourses of central racing by their JV-Data codes 01 to 10, with
// their names in both encodings.
#pragma once

#include <string_view>

#include "text/japanese_word.h"

namespace zoltea {

inline constexpr int RACECOURSE_COUNT = 10;

// Index code - 1.
inline constexpr JapaneseWord RACECOURSES_BY_CODE[RACECOURSE_COUNT] = {
    {"札幌", "\x8E\x44\x96\x79"}, {"函館", "\x94\x9F\x8A\xD9"},
    {"福島", "\x95\x9F\x93\x87"}, {"新潟", "\x90\x56\x8A\x83"},
    {"東京", "\x93\x8C\x8B\x9E"}, {"中山", "\x92\x86\x8E\x52"},
    {"中京", "\x92\x86\x8B\x9E"}, {"京都", "\x8B\x9E\x93\x73"},
    {"阪神", "\x8D\xE3\x90\x5F"}, {"小倉", "\x8F\xAC\x91\x71"},
};

// The code of the racecourse whose Shift_JIS name is `name`, or 0.
constexpr int racecourse_code(std::string_view shift_jis_name) {
  for (int code = 1; code <= RACECOURSE_COUNT; ++code) {
    if (RACECOURSES_BY_CODE[code - 1].shift_jis == shift_jis_name) return code;
  }
  return 0;
}

}  // namespace zoltea
