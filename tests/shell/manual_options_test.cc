// Each program's table of options against what a user reads of them: the
// synopsis of its --help, and the SYNOPSIS and OPTIONS sections of its
// manual pages, English and Japanese. An option in one and not in the others
// fails here, whichever it was added to or taken from.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "backtest/backtest_run.h"
#include "fitting/model_run.h"
#include "import/import_run.h"
#include "screen/run.h"
#include "sweep/sweep_run.h"
#include "view/view_run.h"

namespace zoltea {
namespace {

using Names = std::set<std::string>;

std::string read_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every "--name" in `text`, a man page's "\-\-name" read as the reader sees it.
Names options_in(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  Names names;
  const std::regex option("--[a-z][a-z-]*");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), option);
       match != std::sregex_iterator(); ++match)
    names.insert(match->str());
  return names;
}

// The lines of the section that `heading` opens, up to the next.
std::string section(const std::string& page, const std::string& heading) {
  const std::size_t start = page.find("\n.SH " + heading + "\n");
  if (start == std::string::npos) return {};
  const std::size_t body = page.find('\n', start + 1) + 1;
  const std::size_t end = page.find("\n.SH ", body);
  return page.substr(body, end == std::string::npos ? end : end - body);
}

// The options that the OPTIONS section describes: those of each item's tag
// line, after .TP (and after .TQ, for more tags of one item).
Names described_options(const std::string& options_section) {
  std::istringstream lines(options_section);
  std::string line, tags;
  bool tag_next = false;
  while (std::getline(lines, line)) {
    if (tag_next) tags += line + "\n";
    tag_next = line == ".TP" || line == ".TQ";
  }
  return options_in(tags);
}

struct ManualRow {
  const char* name;
  const ProgramInfo& (*program)();
};

void PrintTo(const ManualRow& row, std::ostream* out) { *out << row.name; }

class ManualOptions : public ::testing::TestWithParam<ManualRow> {};

TEST_P(ManualOptions, AreTheOptionTablesOwn) {
  const ProgramInfo& program = GetParam().program();
  Names table;
  for (const OptionSpec& option : program.command.options)
    table.insert(std::string(option.name));
  const std::string_view usage = program.usage;
  EXPECT_EQ(options_in(std::string(usage.substr(0, usage.find('\n')))), table)
      << "the synopsis of --help";
  Names with_help = table;
  with_help.insert({"--help", "--version"});
  const std::string name(program.name);
  for (const auto& [page, synopsis, options] :
       {std::tuple{std::string(DOC_DIR "/") + name + ".1", "SYNOPSIS",
                   "OPTIONS"},
        std::tuple{std::string(DOC_DIR "/ja/") + name + ".1", "書式",
                   "オプション"}}) {
    const std::string text = read_text(page);
    ASSERT_FALSE(text.empty()) << page;
    EXPECT_EQ(options_in(section(text, synopsis)), with_help)
        << page << " " << synopsis;
    EXPECT_EQ(described_options(section(text, options)), with_help)
        << page << " " << options;
  }
}

const ManualRow PROGRAMS[] = {
    {"kestramo", kestramo_program},
    {"kestramo_import", import_program},
    {"kestramo_backtest", backtest_program},
    {"kestramo_view", view_program},
    {"kestramo_sweep", sweep_program},
    {"kestramo_model", model_program},
};

INSTANTIATE_TEST_SUITE_P(Programs, ManualOptions, ::testing::ValuesIn(PROGRAMS),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zoltea
