// Names for parameterised test rows, from each row's own name.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace zoltea::testing {

// The row's name made into a test name (letters, digits, underscores), with
// its index so that names that differ only in other characters stay apart.
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    std::string name;
    for (const char* at = info.param.name; *at != '\0'; ++at) {
      const unsigned char byte = static_cast<unsigned char>(*at);
      name += std::isalnum(byte) && byte < 0x80 ? *at : '_';
    }
    return name + "_" + std::to_string(info.index);
  }
};

}  // namespace zoltea::testing
