// The progress line over a terminal held in memory: nothing in the first
// second, then a phase counted in units of its own, and the line taken
// away, leaving the terminal's text as it was.
#include "shell/progress_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/memory_stream.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::sjis;

// The clock the lines read: moved on by the test, not by waiting.
std::chrono::steady_clock::time_point test_now;
std::chrono::steady_clock::time_point test_clock() { return test_now; }

TEST(ProgressLine, APhaseIsCountedInItsOwnUnitsAfterTheFirstSecond) {
  std::string terminal;
  MemorySink sink(terminal);
  ProgressLine line(sink, true, nullptr, nullptr, test_clock);
  test_now += std::chrono::milliseconds(999);
  line.count(1, 1000, sjis("基準"));
  EXPECT_EQ(terminal, "");
  test_now += std::chrono::milliseconds(1);
  line.count(512, 1000, sjis("基準"));
  const std::string drawn = sjis("\rゾルテア: 基準 512/1000  51%");
  EXPECT_EQ(terminal, drawn);
  line.clear();
  EXPECT_EQ(terminal, drawn + "\r" + std::string(drawn.size() - 1, ' ') + "\r");
  std::string hidden_terminal;
  MemorySink hidden_sink(hidden_terminal);
  ProgressLine hidden(hidden_sink, false, nullptr, nullptr, test_clock);
  test_now += std::chrono::seconds(2);
  hidden.count(512, 1000, sjis("基準"));
  EXPECT_EQ(hidden_terminal, "");
}

}  // namespace
}  // namespace zoltea
