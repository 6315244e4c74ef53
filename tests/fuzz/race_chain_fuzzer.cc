// libFuzzer entry: the whole run on arbitrary odds file bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "run_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string problem =
      zoltea::fuzzing::check_run({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "broken invariant: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
