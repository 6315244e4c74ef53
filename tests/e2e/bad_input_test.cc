// Odds files of every kind of damage, on the real binary: each ends with its
// exact status, report and error stream, and never crashes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/odds_builder.h"
#include "support/sjis.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

using testing::banner_utf8;
using testing::dos;
using testing::nakayama_eleventh;
using testing::nakayama_section_utf8;
using testing::race_block;
using testing::sjis;
using testing::summary_utf8;

std::string text(std::string_view utf8) { return dos(sjis(utf8)); }

// Built while the program starts and never changed afterwards: the rows below copy it and damage
// the copy.
const std::string NAKAYAMA =
    race_block("第3回中山8日 11R", nakayama_eleventh());
const std::string STRUCTURE = "ゾルテア: ｵｯｽﾞﾌｧｲﾙの構造に異常があります。\n";

// The odds lines of NAKAYAMA start at its sixth line.
std::size_t line_start(const std::string& block, int line) {
  // Lines count from 0, so 5 gives the sixth line. The block must hold at least `line` newlines: a
  // failed find gives npos, and npos + 1 wraps to 0, which would restart the count at the block's
  // beginning.
  std::size_t at = 0;
  for (int skipped = 0; skipped < line; ++skipped)
    at = block.find('\n', at) + 1;
  return at;
}

std::string garbage() {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 100000; ++i) {
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same bytes on
    // every run, so a failure can be repeated.
    state = state * 1103515245 + 12345;
    char byte = static_cast<char>(state >> 16);
    if (byte == '\x91') byte = '\x90';  // never 第, so never a race header
    bytes += byte;
  }
  return bytes;
}

std::string with_odds(const std::string& block, int odds_line,
                      std::size_t offset, std::string_view field) {
  std::string out = block;
  out.replace(line_start(block, 5 + odds_line - 1) + offset, field.size(),
              field);
  return out;
}

std::string repeated(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The contents are functions, not strings, so the large inputs and expectations are built only
// when their row runs. `report` and `errors` give the whole file and the whole stream, not parts
// to search for.
struct BadInput {
  const char* name;
  std::function<std::string()> odds;
  int status;
  std::function<std::string()> report;
  std::function<std::string()> errors;
};

// GoogleTest finds this by the type's namespace and prints the name instead of the object's raw
// bytes.
void PrintTo(const BadInput& row, std::ostream* out) { *out << row.name; }

std::string banner_only() { return text(banner_utf8()); }
// `count` is captured by value because the returned function outlives this call.
std::function<std::string()> no_races(long long count) {
  return [count] { return text(banner_utf8() + summary_utf8(count)); };
}

const BadInput BAD_INPUTS[] = {
    {"binary garbage", garbage, 0, banner_only, no_races(0)},
    {"a 1 MiB line", [] { return std::string(1 << 20, 'x') + "\n"; }, 0,
     banner_only, no_races(0)},
    {"a NUL in the header ends it",
     [] {
       std::string odds = NAKAYAMA;
       // The string has an explicit length because a plain "\0" literal would insert nothing.
       odds.insert(sjis("第3回中山8日").size(), std::string(1, '\0'));
       return odds;
     },
     0,
     [] {
       std::string report = text(banner_utf8() + nakayama_section_utf8());
       // The NUL cuts off the header's line end along with " 11R", so the CR LF is replaced too
       // and the next line follows directly. The error stream below joins up the same way.
       const std::string full = sjis("第3回中山8日 11R") + "\r\n";
       return report.replace(report.find(full), full.size(),
                             sjis("第3回中山8日"));
     },
     [] {
       return text(banner_utf8()) + sjis("第3回中山8日") +
              text(summary_utf8(1));
     }},
    {"a NUL in an odds line ends it",
     [] { return with_odds(NAKAYAMA, 2, 55, std::string("\0garbage", 8)); }, 0,
     [] { return text(banner_utf8() + nakayama_section_utf8()); },
     [] {
       // Byte 55 comes just after the five-byte place odds at 50, so the cut loses nothing the
       // report needs and the whole section is still expected.
       return text(banner_utf8() + "第3回中山8日 11R\n" + summary_utf8(1));
     }},
    {"lone CRs make one long line",
     [] {
       std::string odds = NAKAYAMA;
       for (char& byte : odds) {
         if (byte == '\n') byte = '\r';
       }
       return odds;
     },
     1, banner_only,
     [] {
       // The echoed header is the first 255 bytes of the joined line without its CRs, and the
       // error message follows with no line break.
       std::string joined = NAKAYAMA;
       std::erase(joined, '\n');
       return text(banner_utf8()) + joined.substr(0, 255) + text(STRUCTURE);
     }},
    {"only the race mark", [] { return sjis("第"); }, 0, banner_only,
     no_races(0)},
    {"a header as the last line", [] { return sjis("第3回中山8日 11R\n"); }, 1,
     banner_only,
     [] { return text(banner_utf8() + "第3回中山8日 11R\n" + STRUCTURE); }},
    {"a header and 13 lines",
     [] { return NAKAYAMA.substr(0, line_start(NAKAYAMA, 14)); }, 1,
     banner_only,
     [] { return text(banner_utf8() + "第3回中山8日 11R\n" + STRUCTURE); }},
    {"100,000 races",
     [] {
       // Fourteen empty lines complete a race, while the row above is refused with 13. Such a race
       // is counted but gets no section.
       return repeated(sjis("第1回東京1日 1R\n") + std::string(14, '\n'),
                       100000);
     },
     0, banner_only,
     [] {
       return text(banner_utf8()) +
              repeated(text("第1回東京1日 1R\n"), 100000) +
              text(summary_utf8(100000));
     }},
    {"all odds zero",
     [] {
       std::vector<testing::Horse> horses;
       for (int n = 1; n <= 10; ++n) horses.push_back({n, 0.0, 0.0});
       std::string odds = race_block("第3回中山8日 11R", horses);
       // Five bytes replace five, at byte 37 of all nine odds lines.
       for (int line = 1; line <= 9; ++line)
         odds = with_odds(odds, line, 37, "  0.0");
       return odds;
     },
     0, banner_only,
     [] {
       return text(banner_utf8() + "第3回中山8日 11R\n" + summary_utf8(1));
     }},
    {"negative horse numbers",
     [] {
       std::string odds = NAKAYAMA;
       // Stops at 9 so that each number fits two bytes, "-1" to "-9".
       for (int line = 1; line <= 9; ++line)
         odds = with_odds(odds, line, 34, "-" + std::to_string(line));
       return with_odds(odds, 1, 57, "-1");
     },
     0, banner_only,
     [] {
       return text(banner_utf8() + "第3回中山8日 11R\n" + summary_utf8(1));
     }},
    {"place odds 1e-99 take every place vote",
     [] { return with_odds(NAKAYAMA, 9, 50, "1e-99"); }, 0, banner_only,
     [] {
       return text(banner_utf8() + "第3回中山8日 11R\n" + summary_utf8(1));
     }},
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, EndsWithItsOwnStatusAndOutput) {
  const BadInput& row = GetParam();
  testing::TemporaryFolder folder;
  testing::write_file(folder.file("odds.txt"), row.odds());
  const auto result = testing::run_kestramo(
      {folder.file("odds.txt"), folder.file("report.txt")});
  // EXPECT, not ASSERT, so one run shows every difference. The report is compared for status 1
  // too, where it holds just the banner.
  EXPECT_EQ(result.status, row.status) << row.name;
  EXPECT_EQ(result.output, "") << row.name;
  EXPECT_EQ(result.errors, row.errors()) << row.name;
  EXPECT_EQ(testing::read_file(folder.file("report.txt")), row.report())
      << row.name;
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(BAD_INPUTS),
                         testing::RowName());

TEST(BadInput, OddsOfTheLargestDoubleAreWrittenWhole) {
  testing::TemporaryFolder folder;
  // 9e999 is beyond the range of a double, and the report is expected to show the largest finite
  // one instead.
  testing::write_file(folder.file("odds.txt"),
                      with_odds(NAKAYAMA, 6, 37, "9e999"));
  const auto result = testing::run_kestramo(
      {folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(result.status, 0);
  const std::string report = testing::read_file(folder.file("report.txt"));
  // The largest double has 309 digits before the point, so the line takes 14 + 311 + 24 = 349
  // characters and the closing NUL.
  char largest[400];
  std::snprintf(largest, sizeof largest,
                "  6     6     %.1f         9.8         0.0",
                std::numeric_limits<double>::max());
  EXPECT_NE(report.find(largest), std::string::npos) << report;
  // printf spells non-finite values in lower case for %f and in upper case for %F, so both are
  // searched for.
  for (const char* word : {"nan", "inf", "NAN", "INF"}) {
    EXPECT_EQ(report.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace zoltea
