// libFuzzer entry: kestramo-import on arbitrary input bytes, the first byte
// choosing the route (detected, O1 records, table) and the snapshot rule.
// Whatever the input, the run ends with status 0 or 1, its output has DOS line
// ends, and an odds file it converted is one that kestramo reads to the end,
// with as many races.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "import/import_run.h"
#include "platform/byte_stream.h"
#include "screen/run.h"
#include "support/memory_stream.h"

namespace {

using zoltea::fuzzing::broken;
using zoltea::fuzzing::every_lf_follows_a_cr;

// The count of the first summary line: "ゾルテア:  %5d...".
long long summary_count(std::string_view errors) {
  const std::size_t head = errors.find(":  ");
  if (head == std::string_view::npos) return -1;
  return std::strtoll(std::string(errors.substr(head + 3, 5)).c_str(), nullptr,
                      10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  using zoltea::InputFormat;
  const InputFormat formats[] = {InputFormat::detect, InputFormat::o1,
                                 InputFormat::csv};
  zoltea::ImportOptions options;
  options.format = formats[data[0] % 3];
  options.skip_malformed = data[0] & 4;
  const char* rules[] = {"latest",       "final",           "last-interim",
                         "before=10:30", "before=12201030", "all"};
  zoltea::read_snapshot_rule(rules[(data[0] >> 3) % 6], options.snapshot);
  const std::string_view input(reinterpret_cast<const char*>(data) + 1,
                               size - 1);

  std::string odds, errors;
  zoltea::MemorySource source(input, 1 + data[0] % 97);
  zoltea::MemorySink odds_sink(odds), error_sink(errors);
  const int status =
      zoltea::import_on_streams(source, odds_sink, error_sink, options);
  if (status != 0 && status != 1) broken("exit status");
  if (!every_lf_follows_a_cr(odds)) broken("odds file has a bare LF");
  if (!every_lf_follows_a_cr(errors)) broken("error stream has a bare LF");
  if (status != 0) return 0;

  std::string report, analysis;
  zoltea::MemorySource odds_source(odds);
  zoltea::MemorySink report_sink(report), analysis_sink(analysis);
  if (zoltea::run_on_streams(odds_source, report_sink, analysis_sink) != 0)
    broken("kestramo cannot read what was imported");
  const std::size_t summary = analysis.rfind(":  ");
  if (summary == std::string::npos ||
      summary_count(analysis.substr(summary - 8)) != summary_count(errors)) {
    broken("kestramo analysed another number of races than were imported");
  }
  return 0;
}
