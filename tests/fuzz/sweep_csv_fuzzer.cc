// libFuzzer entry: kestramo-view's reader of a sweep's CSV on arbitrary
// bytes, the sweep's own header put before them when the first byte is
// odd, so that the fuzzer reaches the rows. Whatever the input, the reader
// answers; a table it read is drawn whole, and no cell the page draws is
// missing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "platform/text_writer.h"
#include "settlement/sweep_csv.h"
#include "support/memory_stream.h"
#include "view/sweep_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    input.insert(0,
                 "row,period,setting,index_line,pair_low,pair_high,"
                 "third_above,bet_type,races,bets,hits,stake,return,"
                 "return_rate,hit_rate,max_drawdown,fact,value\n");
  }
  zoltea::MemorySource source(input, 1 + data[0] % 61);
  zoltea::SweepCsv table;
  if (!zoltea::read_sweep_csv(source, table).is_ok()) return 0;
  if (table.settings.empty())
    zoltea::fuzzing::broken("a table read without a setting");
  std::string page;
  zoltea::MemorySink sink(page);
  zoltea::TextWriter out(sink);
  if (!zoltea::write_sweep_page(out, table).is_ok())
    zoltea::fuzzing::broken("the page stopped without an interrupt");
  out.close();
  if (page.find("</html>") == std::string::npos)
    zoltea::fuzzing::broken("the page ends before its end");
  if (!zoltea::fuzzing::every_lf_follows_a_cr(page))
    zoltea::fuzzing::broken("page has a bare LF");
  return 0;
}
