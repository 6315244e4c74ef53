#include "support/report_text.h"

namespace zoltea::testing {

std::string line_starting(const std::string& text, const std::string& head,
                          const std::string& after) {
  // The CR LF in front ties `head` to a line's start. If `after` is missing, the search starts at
  // npos and finds nothing.
  const std::size_t at = text.find("\r\n" + head, text.find(after));
  if (at == std::string::npos) return {};
  const std::size_t start = at + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
    // For the last word `end` is npos: substr stops at the line's end and the next search ends the
    // loop.
    const std::size_t end = line.find(' ', at);
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace zoltea::testing
