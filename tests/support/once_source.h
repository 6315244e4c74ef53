// A source for the readers' Ctrl-Z rule: its one read delivers "a" and a
// Ctrl-Z, and a test fails if it is asked again.
#pragma once

#include <gtest/gtest.h>

#include "platform/byte_stream.h"

namespace zoltea::testing {

class CtrlZOnceSource final : public ByteSource {
 public:
  ReadResult read_some(char* buffer, std::size_t capacity) override {
    EXPECT_EQ(calls_++, 0) << "read after Ctrl-Z";
    EXPECT_GE(capacity, 2u);
    buffer[0] = 'a';
    buffer[1] = CTRL_Z;
    return {2, 0};
  }

 private:
  int calls_ = 0;
};

}  // namespace zoltea::testing
