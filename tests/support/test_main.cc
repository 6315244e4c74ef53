// The main of both test programs: gtest's own, with the readable text of a
// failed string comparison printed after gtest's failure text.
#include <gtest/gtest.h>

#include "support/readable_failures.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The listeners own what is appended; gtest's printer comes first.
  ::testing::UnitTest::GetInstance()->listeners().Append(
      new zoltea::testing::ReadableFailurePrinter);
  return RUN_ALL_TESTS();
}
