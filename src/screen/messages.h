// What kestramo says on its error stream beyond the family's shared texts
// and the messages about the odds file (race/odds_file_texts.h): the run
// summary.
#pragma once

#include <string_view>

#include "platform/text_writer.h"

namespace zoltea {

// A rule line, then the summary line with the count in "%5d":
//   ゾルテア:  <count>レースを分析しました。
void write_run_summary(TextWriter& errors, long long race_count);

}  // namespace zoltea
