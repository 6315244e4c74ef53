/*
 * Runs the importer over a string and gathers its status and both outputs, checking the banner and
 * cutting it off so that tests compare only what follows it.
 */
#include "support/import_runner.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/byte_stream.h"
#include "support/expected_report.h"
#include "support/memory_stream.h"
#include "support/sjis.h"

namespace zoltea::testing {

ImportOutput import_in_memory(const std::string& input,
                              const ImportOptions& options, std::size_t chunk) {
  ImportOutput out;
  MemorySource source(input, chunk);
  MemorySink odds(out.odds), errors(out.errors);
  out.status = import_on_streams(source, odds, errors, options);
  const std::string banner = dos(sjis(banner_utf8()));
  EXPECT_TRUE(out.errors.starts_with(banner));
  // Without the banner the text stays whole, since erasing its length would remove other bytes.
  if (out.errors.starts_with(banner)) out.errors.erase(0, banner.size());
  return out;
}

std::string import_summary(int races) {
  char count[16];
  std::snprintf(count, sizeof count, "%5d", races);
  return sjis("ゾルテア:  ") + count + sjis("レースを変換しました。") + "\r\n";
}

}  // namespace zoltea::testing
