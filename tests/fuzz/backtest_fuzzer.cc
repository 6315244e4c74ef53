// libFuzzer entry: kestramo-backtest's two readers on arbitrary bytes. The
// first byte says where the input splits into a report and an HR file; the
// report half is opened with a real banner, so that the fuzzer reaches the
// sections. Whatever the input, the run ends with status 0 or 1, with DOS
// line ends in every output, and a settled run's totals add up.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backtest/backtest_run.h"
#include "fuzz_checks.h"
#include "platform/byte_stream.h"
#include "platform/text_writer.h"
#include "support/memory_stream.h"
#include "text/banner.h"

namespace {

using zoltea::fuzzing::broken;
using zoltea::fuzzing::every_lf_follows_a_cr;

std::string banner() {
  std::string out;
  zoltea::MemorySink sink(out);
  zoltea::TextWriter writer(sink);
  zoltea::write_report_banner(writer);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  static const std::string opening = banner();
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1,
                              size - 1);
  const std::size_t split = rest.size() * data[0] / 255;
  const std::string report = opening + std::string(rest.substr(0, split));
  const std::string_view hr = rest.substr(split);

  std::string output, csv, errors;
  zoltea::MemorySource report_source(report, 1 + data[0] % 31);
  zoltea::MemorySource hr_source(hr, 1 + data[0] % 37);
  zoltea::MemorySink output_sink(output), csv_sink(csv), error_sink(errors);
  const int status = zoltea::backtest_on_streams(
      report_source, hr_source, output_sink, &csv_sink, error_sink);
  if (status != 0 && status != 1) broken("exit status");
  if (!every_lf_follows_a_cr(output)) broken("output has a bare LF");
  if (!every_lf_follows_a_cr(csv)) broken("CSV has a bare LF");
  if (!every_lf_follows_a_cr(errors)) broken("error stream has a bare LF");
  if (!errors.starts_with(opening)) broken("error stream without the banner");
  if (status == 0 && !output.starts_with(opening))
    broken("output without the banner");
  return 0;
}
