// How a run hands its inputs of one kind to the step that reads them, one
// at a time or several at once: by number, each with what its messages call
// it. The step need not know where the inputs come from (files named on the
// command line, standard input, bytes in memory).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "base/status.h"
#include "platform/byte_stream.h"

namespace zoltea {

// An input as its opener hands it over.
struct OpenedInput {
  ByteSource* source = nullptr;
  std::string name;  // what its messages call it
  // The source may be handed over for another input too (standard input):
  // read in turn, after the inputs before it.
  bool shared = false;
};

// Opens input `at` of a run's inputs of one kind. The HR files' opener is
// called from several threads at once.
using InputOpener = std::function<Status(std::size_t at, OpenedInput& input)>;

}  // namespace zoltea
