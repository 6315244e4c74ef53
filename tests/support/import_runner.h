// kestramo-import over bytes held in memory, as the importer's unit tests run
// it.
#pragma once

#include <cstddef>
#include <string>

#include "import/import_run.h"

namespace zoltea::testing {

struct ImportOutput {
  int status;
  std::string odds;
  std::string errors;  // after the family's banner
};

// The conversion of `input`, read `chunk` bytes at a time. Every run's error
// stream opens with the family's banner; a run whose does not fails the test.
ImportOutput import_in_memory(const std::string& input,
                              const ImportOptions& options, std::size_t chunk);

// The summary line of a run that converted `races` races.
std::string import_summary(int races);

}  // namespace zoltea::testing
