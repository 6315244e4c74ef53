/*
 * Writes the rule line and the banner from the header's constants, flushing so the banner shows at
 * once.
 */
#include "text/banner.h"

#include <string_view>

namespace zoltea {

void write_rule_line(TextWriter& stream) {
  stream.put(RULE_HALF_1);
  stream.put(RULE_HALF_2);
}

void write_report_banner(TextWriter& stream) {
  write_rule_line(stream);
  stream.put(TITLE_LINE_1);
  stream.put(TITLE_LINE_2);
  write_rule_line(stream);
  stream.flush();
}

}  // namespace zoltea
