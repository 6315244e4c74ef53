// Expected report texts (UTF-8, LF) shared by the report, driver and
// end-to-end tests.
#pragma once

#include <string>

namespace zoltea::testing {

// The banner that opens the report and the error stream.
std::string banner_utf8();

// The section of 第3回中山8日 11R (nakayama_eleventh()), after the banner.
std::string nakayama_section_utf8();

// The pick lines of that section.
std::string nakayama_pick_lines_utf8();

// The rule line and the summary of a complete run of `races` races.
std::string summary_utf8(long long races);

}  // namespace zoltea::testing
