// kestramo's report read back, section by section, for the picks it holds.
// The report's layout is fixed, so it is read strictly: the banner, the line
// of the screening lines where the report was run on other lines than the
// method's own, then sections of an empty line, the race header line, the horse
// table between rule lines, the index line, the win/place line and the pair
// lines, each section closed by a rule line. Anything else is a fault at its
// line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"
#include "platform/record_reader.h"
#include "race/race_key.h"
#include "race/screening_lines.h"
#include "text/marks.h"

namespace zoltea {

inline constexpr int REPORT_MAX_RUNNERS = 18;
// Pair lines: each of three picks with at most 17 partners.
inline constexpr int REPORT_MAX_PAIRS = 3 * (REPORT_MAX_RUNNERS - 1);

struct ReportPair {
  int first;  // as the report lists them, the smaller first
  int second;
};

// One row of the horse table, its values as the report writes them.
struct ReportRow {
  int bracket;
  int number;
  double win_odds;
  double place_odds;
  double win_share;    // percent
  double place_share;  // percent
  int mark;            // 0 none, 1 ◎, 2 ○, 3 ▲
};

struct ReportRace {
  std::string header;     // the race header line, without its newline
  long long header_line;  // its line in the report
  RaceKey key;
  int runner_count;  // horse rows
  ReportRow rows[REPORT_MAX_RUNNERS];
  double win_index;
  double place_index;
  int picks[PICKS];  // ◎ ○ ▲ of the win/place line; 0 for 00
  ReportPair pairs[REPORT_MAX_PAIRS];
  int pair_count;
  ScreeningLines lines;  // the report's, the method's own unless it says
};

// The line where the report broke off its layout, and what should stand
// there (a Shift_JIS word).
struct ReportFault {
  long long line;
  std::string_view expected;
  // The banner stands there in UTF-8: a report saved in another encoding.
  bool utf8 = false;
};

enum class ReportStatus { race, end, malformed, read_error };

class ReportReader {
 public:
  explicit ReportReader(ByteSource& source) : lines_(source) {}
  // A part of a report that begins with a section: the bytes that follow
  // line `lines_before` of a report screened on `lines`.
  ReportReader(ByteSource& source, const ScreeningLines& lines,
               long long lines_before)
      : lines_(source),
        line_number_(lines_before),
        banner_read_(true),
        screening_lines_(lines) {}

  // The next section's race; at the first call the banner is read first.
  ReportStatus next_race(ReportRace& race);
  // Once next_race said malformed.
  const ReportFault& fault() const { return fault_; }
  // Once next_race said read_error.
  int error() const { return lines_.error(); }
  // Once next_race gave a race: where its section begins (the byte offset
  // of its empty line, and the line before it) and where it ends, in the
  // bytes of the source.
  long long section_start() const { return section_start_; }
  long long lines_before_section() const { return section_line_ - 1; }
  long long section_end() const { return lines_.offset(); }

 private:
  enum class Got { line, end, failed };
  Got next_line(std::string_view& line);
  // The line read last is read again by the next next_line.
  void push_back() { pushed_back_ = true; }
  ReportStatus malformed(std::string_view expected);
  // The line the layout requires next; false when the report ended (a fault
  // at the line past its end, `expected` missing) or a read failed, with
  // `status` saying which.
  bool required_line(std::string_view& line, std::string_view expected,
                     ReportStatus& status);
  // The next line must be `text`.
  ReportStatus expect(std::string_view text, std::string_view expected);

  RecordReader lines_;
  RecordLine line_;
  long long line_number_ = 0;
  long long line_start_ = 0;  // the byte offset of the line read last
  long long section_start_ = 0;
  long long section_line_ = 0;
  bool pushed_back_ = false;
  bool banner_read_ = false;
  ScreeningLines screening_lines_;
  ReportFault fault_{};
};

}  // namespace zoltea
