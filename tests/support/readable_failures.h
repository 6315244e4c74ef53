// Failed equality assertions made readable. GoogleTest prints a string it
// compares as a C literal, so the Shift_JIS texts the programs write come
// out as \x escapes nobody can read. This unit adds, after gtest's own
// failure text, each string value decoded to UTF-8 (with CR shown as ␍, so
// that CR LF against LF shows) and the first line where two values differ.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zoltea::testing {

// The text to print after a failure whose message is `message`: for a
// failure of EXPECT_EQ and its kin ("Expected equality of these values:"),
// the string values in it as text and, for two, their first different line;
// empty for any other failure, and where every value is printable ASCII on
// one line, which gtest shows readably already.
std::string readable_failure_text(std::string_view message);

// Prints readable_failure_text of each failed part to standard output; to
// be appended after gtest's own printer, whose text it follows.
class ReadableFailurePrinter final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestPartResult(const ::testing::TestPartResult& result) override;
};

}  // namespace zoltea::testing
