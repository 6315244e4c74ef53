/*
 * Runs the program's core, run_on_streams, from odds bytes to report and error output, with memory
 * streams in place of files. The report receives the banner and one section for each race that
 * passes screening. The error stream receives the banner, each race's header as it is met, and
 * then either a summary with the race count or a message about the failure. The status is 0 when
 * the odds were read to their end and 1 after a structure, read or write failure; sections
 * finished before a failure stay in the report.
 */
#include "screen/run.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files.h"
#include "support/expected_report.h"
#include "support/memory_stream.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::banner_utf8;
using testing::dos;
using testing::nakayama_eleventh;
using testing::nakayama_section_utf8;
using testing::numbered;
using testing::race_block;
using testing::sjis;
using testing::summary_utf8;

struct RunOutput {
  int status;
  std::string report;
  std::string errors;
};

RunOutput run_on(std::string_view odds, std::size_t report_limit = SIZE_MAX) {
  RunOutput out;
  MemorySource source(odds, 4096);
  MemorySink report(out.report, report_limit, EFBIG);
  MemorySink errors(out.errors);
  out.status = run_on_streams(source, report, errors);
  return out;
}

// Converting first is harmless to the line ends, because the second byte of a Shift_JIS character
// is never a line feed.
std::string text(std::string_view utf8) { return dos(sjis(utf8)); }

TEST(Run, NakayamaRaceFromOddsToReport) {
  // Text ahead of the first race header is passed over and shows up in neither output. The odds
  // have CRLF line ends here, while the other tests feed bare line feeds.
  const RunOutput out = run_on(dos(
      "header text\n" + race_block("第3回中山8日 11R", nakayama_eleventh())));
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.report, text(banner_utf8() + nakayama_section_utf8()));
  EXPECT_EQ(out.errors,
            text(banner_utf8() + "第3回中山8日 11R\n" + summary_utf8(1)));
}

TEST(Run, ARaceAfterALargerRaceReportsAsIfItCameFirst) {
  // Horse 1 gets odds of 5.1 and 2.1, horse 18 gets 57.8 and 17.4. Anything this race left behind
  // in the shared table would alter the section of the smaller race after it. Only the end of the
  // report is compared, so the test does not depend on whether this race is reported.
  std::vector<testing::Horse> eighteen;
  for (int n = 1; n <= 18; ++n)
    eighteen.push_back({n, 2.0 + n * 3.1, 1.2 + n * 0.9});
  const RunOutput out =
      run_on(race_block("第5回阪神6日 12R", eighteen) +
             race_block("第3回中山8日 11R", nakayama_eleventh()));
  EXPECT_EQ(out.status, 0);
  const std::string section = text(nakayama_section_utf8());
  ASSERT_GE(out.report.size(), section.size());
  EXPECT_EQ(out.report.substr(out.report.size() - section.size()), section);
}

TEST(Run, TwoReportedRacesInARow) {
  const RunOutput out =
      run_on(race_block("第3回中山8日 11R", nakayama_eleventh()) +
             race_block("第3回中山8日 11R", nakayama_eleventh()));
  EXPECT_EQ(out.report, text(banner_utf8() + nakayama_section_utf8() +
                             nakayama_section_utf8()));
}

TEST(Run, RacesThatFailScreeningAreCountedButNotReported) {
  const RunOutput out = run_on(testing::never_reported_race("第1回東京1日 1R") +
                               testing::never_reported_race("第1回東京1日 2R"));
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.report, text(banner_utf8()));
  EXPECT_EQ(out.errors,
            text(banner_utf8() + "第1回東京1日 1R\n第1回東京1日 2R\n" +
                 summary_utf8(2)));
}

TEST(Run, RacesWithoutSharesAreCountedButNotReported) {
  // No win odds at all; place odds all dashes.
  std::string dashes = sjis("第1回東京1日 2R\n") + "\n\n\n\n";
  // A race takes ten horse lines even with two horses; with fewer, the reader would run into the
  // next race's header. The Nakayama section expected below shows that it stayed in step.
  for (int line = 1; line <= 10; ++line) {
    std::optional<testing::Horse> horse;
    if (line <= 2) horse = testing::Horse{line, 2.0 + line, 0.0};
    std::string odds_line = testing::odds_line(horse, std::nullopt);
    if (line <= 2) testing::put_at(odds_line, 50, "  ---");
    dashes += odds_line;
  }
  const RunOutput out =
      run_on(race_block("第1回東京1日 1R", numbered({{0.0, 2.0}, {0.0, 3.0}})) +
             dashes + race_block("第3回中山8日 11R", nakayama_eleventh()));
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.report, text(banner_utf8() + nakayama_section_utf8()));
  EXPECT_EQ(out.errors.substr(out.errors.size() - text(summary_utf8(3)).size()),
            text(summary_utf8(3)));
}

TEST(Run, EmptyOddsFile) {
  const RunOutput out = run_on("");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.report, text(banner_utf8()));
  EXPECT_EQ(out.errors, text(banner_utf8() + summary_utf8(0)));
}

TEST(Run, StructureFailureKeepsTheCompletedSections) {
  // The second race breaks off after two of its fourteen lines. Its header has already been echoed
  // by then, and the message takes the place of the summary.
  const RunOutput out =
      run_on(race_block("第3回中山8日 11R", nakayama_eleventh()) +
             sjis("第3回中山8日 12R\n1\n2\n"));
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.report, text(banner_utf8() + nakayama_section_utf8()));
  EXPECT_EQ(out.errors, text(banner_utf8() +
                             "第3回中山8日 11R\n第3回中山8日 12R\n"
                             "ゾルテア: ｵｯｽﾞﾌｧｲﾙの構造に異常があります。\n"));
}

TEST(Run, HeaderAsLastLineWithoutNewline) {
  // The header is echoed with just the line end it had in the odds. It had none, so the message
  // continues on the same line.
  const RunOutput out = run_on(sjis("第3回中山8日 11R"));
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.errors,
            text(banner_utf8() + "第3回中山8日 11Rゾルテア: "
                                 "ｵｯｽﾞﾌｧｲﾙの構造に異常があります。\n"));
}

TEST(Run, FailedReportWriteEndsWithItsErrorNumberAndKeepsCompleteSections) {
  const std::string odds = race_block("第3回中山8日 11R", nakayama_eleventh());
  const std::string one_section = text(banner_utf8() + nakayama_section_utf8());
  // The sink has room for 100 bytes of the second section, yet none of them may remain: the report
  // has to end with the last complete section.
  const RunOutput out = run_on(odds + odds, one_section.size() + 100);
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.report, one_section);
  EXPECT_EQ(out.errors,
            text(banner_utf8() + "第3回中山8日 11R\n第3回中山8日 11R\n") +
                sjis("KESTRAMO: 出力ﾌｧｲﾙ書込み処理が異常終了しました。 (") +
                std::to_string(EFBIG) + "; " + error_text(EFBIG) + ")\r\n");
}

TEST(Run, FailedReadEndsWithItsErrorNumber) {
  class FailingSource final : public ByteSource {
   public:
    explicit FailingSource(std::string bytes) : bytes_(std::move(bytes)) {}
    ReadResult read_some(char* buffer, std::size_t capacity) override {
      // The error comes alone, after the bytes have all been handed over, so the first race is
      // complete and reported before the read fails.
      if (bytes_.empty()) return {0, EIO};
      const std::size_t count = std::min(capacity, bytes_.size());
      bytes_.copy(buffer, count);
      bytes_.erase(0, count);
      return {count, 0};
    }

   private:
    std::string bytes_;
  } source(race_block("第3回中山8日 11R", nakayama_eleventh()));
  std::string report, errors;
  MemorySink report_sink(report), error_sink(errors);
  EXPECT_EQ(run_on_streams(source, report_sink, error_sink), 1);
  EXPECT_EQ(report, text(banner_utf8() + nakayama_section_utf8()));
  EXPECT_EQ(errors,
            text(banner_utf8() + "第3回中山8日 11R\n") +
                sjis("KESTRAMO: ｵｯｽﾞﾌｧｲﾙ読込み処理が異常終了しました。 (") +
                std::to_string(EIO) + "; " + error_text(EIO) + ")\r\n");
}

TEST(Run, CountsPastTheSixteenBitRange) {
  std::string odds;
  // A header and fourteen empty lines make a complete race without runners, which counts but gives
  // no section. A signed 16-bit counter would show 40000 as -25536.
  const std::string race = sjis("第1回東京1日 1R\n") + std::string(14, '\n');
  for (int i = 0; i < 40000; ++i) odds += race;
  const RunOutput out = run_on(odds);
  EXPECT_EQ(out.status, 0);
  const std::string summary = text(summary_utf8(40000));
  EXPECT_EQ(out.errors.substr(out.errors.size() - summary.size()), summary);
  // Guards the expectation itself: a summary helper that wrapped in the same way would otherwise
  // still match.
  EXPECT_NE(summary.find("40000"), std::string::npos);
}

}  // namespace
}  // namespace zoltea
