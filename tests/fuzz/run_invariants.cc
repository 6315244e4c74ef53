#include "run_invariants.h"

#include <cstring>
#include <vector>

#include "analysis/brackets.h"
#include "analysis/screening.h"
#include "analysis/vote_shares.h"
#include "driver/messages.h"
#include "driver/run.h"
#include "race/race_block_reader.h"
#include "report/race_section.h"

namespace zoltea::fuzzing {

namespace {

const std::string RULE = std::string(79, '=');

std::string banner() {
  std::string out;
  MemorySink sink(out);
  TextWriter writer(sink);
  write_report_banner(writer);
  return out;
}

bool line_ends_are_dos(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))
      return false;
    if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) return false;
  }
  return true;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

bool is_number_text(std::string_view text) {
  for (char byte : text) {
    if (!(byte == ' ' || byte == '.' || byte == '-' ||
          (byte >= '0' && byte <= '9'))) {
      return false;
    }
  }
  return true;
}

bool is_mark(std::string_view mark) {
  return mark == NO_MARK || mark == FIRST_MARK || mark == SECOND_MARK ||
         mark == THIRD_MARK;
}

// Checks one section as written for `table`.
std::string check_section(std::string_view section, const RaceTable& table) {
  const std::string_view header = table.header_line;
  const bool header_has_newline = !header.empty() && header.back() == '\n';
  const std::string head =
      "\r\n" +
      std::string(
          header.substr(0, header.size() - (header_has_newline ? 1 : 0))) +
      (header_has_newline ? "\r\n" : "");
  if (!section.starts_with(head))
    return "section does not open with its header";
  section.remove_prefix(head.size());
  const std::vector<std::string_view> lines = split_lines(section);
  const std::size_t rows = static_cast<std::size_t>(table.runner_count);
  if (lines.size() < 8 + rows) return "section too short";
  if (lines[0] != RULE || lines[2] != RULE || lines[3 + rows] != RULE ||
      lines[5 + rows] != RULE || lines.back() != RULE) {
    return "rule lines out of place";
  }
  for (std::size_t row = 0; row < rows; ++row) {
    const std::string_view line = lines[3 + row];
    if (line.size() < 63) return "horse row too short";
    if (!is_number_text(line.substr(0, line.size() - 2)) ||
        !is_mark(line.substr(line.size() - 2))) {
      return "horse row holds more than numbers and a mark";
    }
  }
  const std::string_view index_line = lines[4 + rows];
  if (index_line.size() < 39 || !is_number_text(index_line.substr(12, 7))) {
    return "index line malformed";
  }
  return "";
}

// The run again, step by step through the race chain, checking each section.
struct Replay {
  std::string report;
  int status = EXIT_STATUS_SUCCESS;
  std::string problem;
};

Replay replay(std::string_view odds) {
  Replay out;
  out.report = banner();
  std::string discarded;
  MemorySink discard(discarded);
  TextWriter quiet_report(discard), quiet_errors(discard);
  MemorySource source(odds);
  LineReader reader(source);
  RaceTable table{};
  Line line;
  while (reader.read_line(line) == ReadStatus::line) {
    if (!is_race_header(line.text())) continue;
    std::memcpy(table.header_line, line.bytes, line.length + 1);
    try {
      read_race_block(reader, quiet_report, quiet_errors, table);
    } catch (const RunStopped& stop) {
      out.status = stop.status;
      return out;
    }
    assign_brackets(table);
    compute_vote_shares(table);
    compute_spread_indices(table);
    if (!screen_race(table)) continue;
    std::string section;
    MemorySink section_sink(section);
    TextWriter section_writer(section_sink);
    write_race_section(section_writer, table);
    out.problem = check_section(section, table);
    if (!out.problem.empty()) return out;
    out.report += section;
  }
  return out;
}

}  // namespace

std::string check_run(std::string_view odds) {
  std::string report, errors;
  MemorySource source(odds, 1000);
  MemorySink report_sink(report), error_sink(errors);
  const int status = run_on_streams(source, report_sink, error_sink);
  if (status != EXIT_STATUS_SUCCESS && status != EXIT_STATUS_FAILURE)
    return "exit status";
  const std::string opening = banner();
  if (!report.starts_with(opening))
    return "report does not open with the banner";
  if (!errors.starts_with(opening))
    return "error stream does not open with the banner";
  if (!line_ends_are_dos(report)) return "report has a bare CR or LF";
  if (!line_ends_are_dos(errors)) return "error stream has a bare CR or LF";

  const Replay expected = replay(odds);
  if (!expected.problem.empty()) return expected.problem;
  if (status != expected.status)
    return "exit status differs from the race chain's";
  if (report != expected.report)
    return "report is not the banner and the whole sections";
  return "";
}

}  // namespace zoltea::fuzzing
