// libFuzzer entry: kestramo-model's reader of H1 records on arbitrary
// bytes. When the first byte is odd, every line that opens as an H1 record
// is padded with digits to the shortest length read, so that short inputs
// reach the fields. Whatever the input, the reader answers: with records
// when it succeeds, with a message when it fails, and every stake it read
// lies within its field's eleven digits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fitting/h1_records.h"
#include "fuzz_checks.h"
#include "support/memory_stream.h"

namespace {

using zoltea::fuzzing::broken;

constexpr long long MOST_STAKE = 99'999'999'999;

void check_pool(const zoltea::H1Pool& pool) {
  if (pool.total < 0 || pool.total > MOST_STAKE || pool.refunded < 0)
    broken("a total beyond its digits");
  if (pool.horses[0] != 0) broken("a stake of horse 0");
  for (long long stake : pool.horses)
    if (stake < 0 || stake > MOST_STAKE) broken("a stake beyond its digits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    std::string padded;
    std::size_t start = 0;
    while (start <= input.size()) {
      std::size_t end = input.find('\n', start);
      if (end == std::string::npos) end = input.size();
      std::string line = input.substr(start, end - start);
      if (line.starts_with("H1") && line.size() < zoltea::H1_SHORTEST_LENGTH)
        line.resize(zoltea::H1_SHORTEST_LENGTH, '0');
      padded += line;
      if (end < input.size()) padded += '\n';
      start = end + 1;
    }
    input = padded;
  }
  zoltea::MemorySource source(input, 1 + data[0] % 61);
  std::vector<zoltea::H1Stakes> records;
  const zoltea::Status status = zoltea::read_h1_file(source, records);
  if (!status.is_ok()) {
    if (status.message().empty()) broken("a failure without a message");
    return 0;
  }
  if (records.empty()) broken("a file read without a record");
  for (const zoltea::H1Stakes& record : records) {
    check_pool(record.win);
    check_pool(record.place);
  }
  return 0;
}
