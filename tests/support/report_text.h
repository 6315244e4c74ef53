// The text outputs of the family read back as a test reads them: a line
// found by how it starts, and its words.
#pragma once

#include <string>
#include <vector>

namespace zoltea::testing {

// The first line of `text` (Shift_JIS, CR LF) after `after` that starts
// with `head`, without its CR LF; empty where there is none.
std::string line_starting(const std::string& text, const std::string& head,
                          const std::string& after = {});

// The words of a line, split at blanks.
std::vector<std::string> words_of(const std::string& line);

}  // namespace zoltea::testing
