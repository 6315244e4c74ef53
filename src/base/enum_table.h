// The order check of a table indexed by an enum: each row names the member
// it is the row of, and the table holds them at their own index. A row
// moved out of place then fails to compile, where it would otherwise give
// one member another's words.
#pragma once

#include <cstddef>

namespace zoltea {

// Whether row `at` of `rows` is that of the member numbered `at`, for every
// row.
template <typename Row, std::size_t N, typename Enum>
constexpr bool rows_in_enum_order(const Row (&rows)[N], Enum Row::*member) {
  for (std::size_t at = 0; at < N; ++at) {
    if (static_cast<std::size_t>(rows[at].*member) != at) return false;
  }
  return true;
}

}  // namespace zoltea
