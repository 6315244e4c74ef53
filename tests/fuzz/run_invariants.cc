/*
 * Runs the whole program in memory on one odds file and returns the first property that fails as
 * text. One run with 4096-byte reads is the yardstick. Its report is parsed line by line into
 * section headers and the byte offsets where sections end, and those headers and offsets are what
 * the later checks work from. The same bytes are then run again with other read sizes, and again
 * with a report that may not grow past a limit. The order matters: the banner and line-end checks
 * come first because the check of the error stream's end and the section reader count on them.
 */
#include "run_invariants.h"

#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/byte_stream.h"
#include "screen/run.h"
#include "support/memory_stream.h"
#include "support/sjis.h"

namespace zoltea::fuzzing {

namespace {

using testing::dos;
using testing::sjis;

// The defaulted comparison covers status, report and error stream together, so one != in check_run
// catches a difference in any of them. A field added here joins that comparison by itself.
struct RunOutput {
  int status;
  std::string report;
  std::string errors;

  bool operator==(const RunOutput&) const = default;
};

// Only the report sink takes the limit. The error sink stays unlimited, so a run whose report
// write fails can still say so.
RunOutput run(std::string_view odds, std::size_t chunk,
              std::size_t report_limit = SIZE_MAX) {
  RunOutput out;
  MemorySource source(odds, chunk);
  MemorySink report_sink(out.report, report_limit, EFBIG);
  MemorySink error_sink(out.errors);
  out.status = run_on_streams(source, report_sink, error_sink);
  return out;
}

// These constants are built in the order they stand in, and BANNER uses RULE, so RULE must stay
// above it.
const std::string RULE = std::string(79, '=');
const std::string BANNER =
    dos(RULE + "\n" + sjis("                        ゾルテア  ボルクス版\n") +
        RULE + "\n");
const std::string HEADINGS =
    sjis("枠番  馬番  単勝オッズ  複勝オッズ  単勝得票率  複勝得票率");
const std::string WIN_INDEX = sjis("【単勝指数】 ");
const std::string PLACE_INDEX = sjis(" 【複勝指数】 ");
const std::string WIN_PLACE = sjis("【単勝・複勝】 ");
const std::string PICK_NUMBER = sjis("番");
const std::string QUINELLA = sjis("【馬連】  ");
const std::string BRACKET_QUINELLA = sjis("【枠連】  ");
// Ten blanks match the two labels above in Shift_JIS: four double-byte characters and two blanks
// make 8 + 2 = 10 bytes. Pair lines therefore line up with or without a label.
const std::string CONTINUATION(10, ' ');
// Each mark is two bytes wide, the blank one included, which is why is_horse_row can cut a fixed
// two bytes off the end of a row.
const std::string MARKS[] = {"  ", sjis("◎"), sjis("○"), sjis("▲")};
const std::string WRITE_FAILED =
    sjis("KESTRAMO: 出力ﾌｧｲﾙ書込み処理が異常終了しました。 (");
const std::string SUMMARY_HEAD = sjis("ゾルテア:  ");
const std::string SUMMARY_TAIL = sjis("レースを分析しました。\r\n");

// Checks both directions, so a lone CR fails as well as a lone LF, and so does a CR that is the
// last byte of the text.
bool line_ends_are_dos(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))
      return false;
    if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) return false;
  }
  return true;
}

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// Looks at the bytes allowed, not at the number's form: blank text passes, and so does an empty
// one. Callers that need a form test it themselves.
bool is_number_text(std::string_view text) {
  for (char byte : text) {
    if (!(byte == ' ' || byte == '.' || byte == '-' || is_digit(byte)))
      return false;
  }
  return true;
}

// "%02d": at least two digits, or a minus sign and at least one digit.
std::size_t number_length(std::string_view text) {
  // Gives the length of the number at the front of the text, or 0 when there is none: "07 - 11"
  // gives 2, "-5" gives 2, while "5" and "-" give 0.
  std::size_t length = text.starts_with('-') ? 1 : 0;
  const std::size_t sign = length;
  while (length < text.size() && is_digit(text[length])) ++length;
  return length > sign && length >= 2 ? length : 0;
}

// Expects text that number_length has measured, a sign and digits only, since any other byte would
// be added in as if it were a digit.
long long number_value(std::string_view text) {
  const bool negative = text.starts_with('-');
  long long value = 0;
  for (char byte : text.substr(negative ? 1 : 0))
    value = value * 10 + (byte - '0');
  return negative ? -value : value;
}

// "%5.1f" or wider: number text that ends in a point and one digit.
bool is_one_decimal(std::string_view text, std::size_t width) {
  // The width test comes first and also keeps the index size() - 2 within the text; the callers
  // here pass 6.
  return text.size() >= width && is_number_text(text) &&
         text[text.size() - 2] == '.' && is_digit(text.back());
}

// Reads the report line by line (CR LF ends a line).
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // A tail without CR LF is not a line: the call returns false and leaves both the position and
  // `line` as they were. done() then stays false, so read_sections goes on to read_section, which
  // reports the fault.
  bool next(std::string_view& line) {
    const std::size_t end = text_.find("\r\n", at_);
    if (end == std::string_view::npos) return false;
    line = text_.substr(at_, end - at_);
    at_ = end + 2;
    return true;
  }
  // Reads through a copy, so the real position does not move.
  bool peek(std::string_view& line) const {
    Lines copy = *this;
    return copy.next(line);
  }
  std::size_t at() const { return at_; }
  bool done() const { return at_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

bool is_horse_row(std::string_view row) {
  if (row.size() < 63) return false;
  const std::string_view mark = row.substr(row.size() - 2);
  bool known_mark = false;
  for (const std::string& each : MARKS) known_mark |= mark == each;
  return known_mark && is_number_text(row.substr(0, row.size() - 2));
}

// The text splits at the place label, and each half must be a number of one decimal at least six
// bytes wide.
bool is_index_line(std::string_view line) {
  if (!line.starts_with(WIN_INDEX)) return false;
  line.remove_prefix(WIN_INDEX.size());
  const std::size_t place = line.find(PLACE_INDEX);
  if (place == std::string_view::npos) return false;
  return is_one_decimal(line.substr(0, place), 6) &&
         is_one_decimal(line.substr(place + PLACE_INDEX.size()), 6);
}

// After the label come exactly three picks with two blanks between them and nothing behind the
// last, such as "03番  11番  07番".
bool is_win_place_line(std::string_view line) {
  if (!line.starts_with(WIN_PLACE)) return false;
  line.remove_prefix(WIN_PLACE.size());
  for (int pick = 0; pick < 3; ++pick) {
    const std::size_t length = number_length(line);
    if (length == 0) return false;
    line.remove_prefix(length);
    if (!line.starts_with(PICK_NUMBER)) return false;
    line.remove_prefix(PICK_NUMBER.size());
    if (pick < 2) {
      if (!line.starts_with("  ")) return false;
      line.remove_prefix(2);
    }
  }
  return line.empty();
}

// "<lead>NN - NN", the smaller number first (numbers as the odds file gives
// them, so of any width); the first pair line may carry
// the quinella or bracket-quinella label, every other one the blanks.
bool is_pair_line(std::string_view line, bool first) {
  const bool labelled =
      line.starts_with(QUINELLA) || line.starts_with(BRACKET_QUINELLA);
  if (labelled && !first) return false;
  if (labelled) {
    // One size serves for both labels because they are equally long in bytes.
    line.remove_prefix(QUINELLA.size());
  } else if (line.starts_with(CONTINUATION)) {
    line.remove_prefix(CONTINUATION.size());
  } else {
    return false;
  }
  const std::size_t first_length = number_length(line);
  if (first_length == 0) return false;
  // The numbers are compared by value and must differ: "03 - 11" passes, "05 - 05" does not.
  const long long smaller = number_value(line.substr(0, first_length));
  line.remove_prefix(first_length);
  if (!line.starts_with(" - ")) return false;
  line.remove_prefix(3);
  return number_length(line) == line.size() && smaller < number_value(line);
}

// When `problem` is empty, `boundaries` holds one entry more than `headers`, the extra one being
// the end of the banner.
struct Sections {
  std::vector<std::size_t> boundaries;  // after the banner and each section
  std::vector<std::string> headers;     // as written, CR LF included
  std::string problem;
};

// One section from an empty line to its closing rule line.
std::string read_section(Lines& lines, std::string& header) {
  std::string_view line;
  if (!lines.next(line) || !line.empty()) return "section without its opening";
  // The header line as read; one without a newline runs into the rule line.
  if (!lines.next(line)) return "section ends at its header";
  std::string_view after;
  // The next line decides the case. If it is the rule, the header had its own line end, which is
  // put back. Otherwise the header and the 79 signs share one line, and the header is what stands
  // before them. Either way `header` holds the bytes to look for on the error stream.
  if (lines.peek(after) && after == RULE) {
    header = std::string(line) + "\r\n";
    lines.next(after);
  } else if (line.ends_with(RULE)) {
    header = line.substr(0, line.size() - RULE.size());
  } else {
    return "header not followed by a rule line";
  }
  if (!lines.next(line) || line != HEADINGS) return "column headings";
  if (!lines.next(line) || line != RULE) return "rule line after headings";
  int rows = 0;
  // The loop also stops when the lines run out; the index line is then missing and the next check
  // reports it.
  while (lines.next(line) && line != RULE) {
    if (!is_horse_row(line)) return "horse row holds more than numbers";
    ++rows;
  }
  if (rows < 1 || rows > 18) return "horse table of " + std::to_string(rows);
  if (!lines.next(line) || !is_index_line(line)) return "index line";
  if (!lines.next(line) || line != RULE) return "rule line after indices";
  if (!lines.next(line) || !is_win_place_line(line)) return "win/place line";
  bool first = true;
  while (lines.next(line) && line != RULE) {
    if (!is_pair_line(line, first)) return "pair line";
    first = false;
  }
  // When the lines run out, next() leaves `line` at the last line read, which is not the rule, so
  // a cut section is caught here.
  if (line != RULE) return "section without its closing rule line";
  return "";
}

Sections read_sections(std::string_view report) {
  Sections out;
  if (!report.starts_with(BANNER)) {
    out.problem = "report does not open with the banner";
    return out;
  }
  Lines lines(report);
  std::string_view line;
  for (int banner_line = 0; banner_line < 3; ++banner_line) lines.next(line);
  // Recorded before the loop, so a report of the banner alone still has a boundary and check_run
  // may call back().
  out.boundaries.push_back(lines.at());
  while (!lines.done()) {
    std::string header;
    out.problem = read_section(lines, header);
    if (!out.problem.empty()) return out;
    out.boundaries.push_back(lines.at());
    out.headers.push_back(header);
  }
  return out;
}

// How the error stream must end: the summary after a complete run, one
// message line after a stopped one.
std::string check_error_end(const RunOutput& out) {
  const std::string_view errors = out.errors;
  if (out.status == 0) {
    if (!errors.ends_with(SUMMARY_TAIL)) return "complete run without summary";
    const std::size_t head = errors.rfind(SUMMARY_HEAD);
    if (head == std::string_view::npos ||
        !errors.substr(0, head).ends_with(RULE + "\r\n")) {
      return "summary without its rule line";
    }
    return "";
  }
  if (out.status != 1) return "exit status " + std::to_string(out.status);
  // The message may follow an echoed header line that had no newline.
  const std::size_t last_line = errors.rfind("\r\n", errors.size() - 3);
  // The search starts at size() - 3 to pass over the CR LF that closes the stream, which begins at
  // size() - 2, and so finds the one before the last line. check_run has already seen the banner,
  // so the subtraction cannot wrap.
  const std::string_view message = errors.substr(last_line + 2);
  if (message.find(sjis("ゾルテア: ")) == std::string_view::npos &&
      message.find("KESTRAMO: ") == std::string_view::npos) {
    return "stopped run without its message";
  }
  return "";
}

// The headers of the sections, in order, among the echoed lines.
bool headers_in_order(std::string_view errors,
                      const std::vector<std::string>& headers) {
  // Each search starts where the previous header ended, so two races with the same header need two
  // copies of it on the error stream.
  std::size_t at = BANNER.size();
  for (const std::string& header : headers) {
    const std::size_t found = errors.find(header, at);
    if (found == std::string_view::npos) return false;
    at = found + header.size();
  }
  return true;
}

// FNV-1a in 64 bits. It depends on the input alone, so a failing input fails again with the same
// read size and limit. The cast keeps bytes above 127 from being sign-extended where char is
// signed.
std::uint64_t hash_of(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char byte : bytes) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
  }
  return hash;
}

std::string check_cut_report(std::string_view odds, const RunOutput& whole,
                             const Sections& sections, std::size_t limit) {
  const RunOutput cut = run(odds, SIZE_MAX, limit);
  if (limit >= whole.report.size()) {
    return cut == whole ? "" : "a limit past the report changed the run";
  }
  std::size_t boundary = 0;
  // The boundaries ascend, so the last one that fits wins. With sections ending at 1500 and 2700,
  // a limit of 2699 gives 1500; a limit inside the banner leaves 0, an empty report.
  for (std::size_t each : sections.boundaries) {
    if (each <= limit) boundary = each;
  }
  if (cut.report != whole.report.substr(0, boundary))
    return "report cut at " + std::to_string(limit) + " is not whole sections";
  if (cut.status != 1) return "a failed write ended in success";
  const std::size_t message = cut.errors.rfind(WRITE_FAILED);
  // What was said before the write message must be a beginning of what the full run said, so the
  // failure may cut the error stream short but not alter it.
  if (message == std::string::npos ||
      !whole.errors.starts_with(cut.errors.substr(0, message))) {
    return "a failed write is not the last thing said";
  }
  return "";
}

}  // namespace

std::string check_run(std::string_view odds) {
  const RunOutput whole = run(odds, 4096);
  if (!whole.errors.starts_with(BANNER))
    return "error stream does not open with the banner";
  if (!line_ends_are_dos(whole.report)) return "report has a bare CR or LF";
  if (!line_ends_are_dos(whole.errors))
    return "error stream has a bare CR or LF";
  std::string problem = check_error_end(whole);
  if (!problem.empty()) return problem;
  const Sections sections = read_sections(whole.report);
  if (!sections.problem.empty()) return sections.problem;
  if (!headers_in_order(whole.errors, sections.headers))
    return "section headers not on the error stream in report order";

  const std::uint64_t hash = hash_of(odds);
  // Between 1 and 65536, taken from the low 16 bits of the hash; the limit below uses bits from 20
  // up.
  const std::size_t odd_chunk = 1 + hash % (64 * 1024);
  for (std::size_t chunk :
       {std::size_t{1}, std::size_t{255}, std::size_t{64 * 1024}, odd_chunk}) {
    if (run(odds, chunk) != whole)
      return "reads of " + std::to_string(chunk) + " bytes change the run";
  }

  const std::size_t size = whole.report.size();
  const std::size_t last_boundary = sections.boundaries.back();
  // A limit of 0 leaves no room even for the banner. The hashed one falls anywhere from 0 to the
  // report's size. The last boundary is the report's end, since read_sections stops only there, so
  // that limit must change nothing; one byte less must cost the whole last section.
  for (std::size_t limit :
       {std::size_t{0}, (hash >> 20) % (size + 1), last_boundary,
        last_boundary > 0 ? last_boundary - 1 : 0}) {
    problem = check_cut_report(odds, whole, sections, limit);
    if (!problem.empty()) return problem;
  }
  return "";
}

}  // namespace zoltea::fuzzing
