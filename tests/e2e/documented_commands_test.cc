// The commands the documents show, run as a user types them: every example
// of the manual pages (English and Japanese) and the README's quick start,
// in a shell, on a generated season, with the programs of this build on the
// path. Each command must end with status 0 and write the outputs it names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_runner.h"

namespace zoltea {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_program;
using testing::TemporaryFolder;

constexpr const char* SHELL = "/bin/bash";

// Why these commands cannot be run here, or empty: they need a POSIX shell
// that starts this build's programs itself.
std::string why_no_shell() {
#if defined(_WIN32)
  return "the commands are a POSIX shell's";
#elif defined(KESTRAMO_CHILD_LAUNCHER)
  return "the shell cannot start the emulated programs itself";
#else
  if (!fs::exists(SHELL)) return std::string("no ") + SHELL;
  return "";
#endif
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool starts_with(const std::string& text, const std::string& head) {
  return text.compare(0, head.size(), head) == 0;
}

// A line of an .EX block as the shell gets it: roff's escapes undone.
std::string unescaped(const std::string& roff) {
  std::string text;
  for (std::size_t at = 0; at < roff.size(); ++at) {
    if (roff[at] == '\\' && at + 1 < roff.size()) {
      const char next = roff[++at];
      if (next == 'e') {
        text += '\\';
      } else if (next == '-') {
        text += '-';
      } else if (next == '~' || next == ' ') {
        text += ' ';
      } else {
        ADD_FAILURE() << "a roff escape the test does not read: \\" << next
                      << " in " << roff;
      }
    } else {
      text += roff[at];
    }
  }
  return text;
}

// The commands of a block, a line ended by a backslash joined to the next.
std::vector<std::string> commands_of(const std::vector<std::string>& block) {
  std::vector<std::string> commands;
  std::string pending;
  for (const std::string& line : block) {
    if (!line.empty() && line.back() == '\\') {
      pending += line.substr(0, line.size() - 1);
      continue;
    }
    pending += line;
    if (pending.find_first_not_of(' ') != std::string::npos)
      commands.push_back(pending);
    pending.clear();
  }
  return commands;
}

// The .EX/.EE blocks of a manual page's EXAMPLES section (例 in Japanese).
std::vector<std::vector<std::string>> example_blocks(const std::string& page) {
  std::vector<std::vector<std::string>> blocks;
  bool in_examples = false, in_block = false;
  for (const std::string& line : lines_of(read_file(page))) {
    if (starts_with(line, ".SH")) {
      in_examples = line == ".SH EXAMPLES" || line == ".SH 例";
    } else if (in_examples && line == ".EX") {
      in_block = true;
      blocks.emplace_back();
    } else if (in_block && line == ".EE") {
      in_block = false;
    } else if (in_block) {
      blocks.back().push_back(unescaped(line));
    }
  }
  return blocks;
}

// The README's quick start: the indented lines between its two markers.
std::vector<std::string> quick_start(const std::string& readme) {
  std::vector<std::string> block;
  bool inside = false;
  for (const std::string& line : lines_of(read_file(readme))) {
    if (line == "<!-- quick-start -->") {
      inside = true;
    } else if (line == "<!-- /quick-start -->") {
      inside = false;
    } else if (inside && starts_with(line, "    ")) {
      block.push_back(line.substr(4));
    }
  }
  return block;
}

std::vector<std::string> words_of(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The paths a command line names as outputs: of each of the family's
// programs on it, its last file and the values of the options that name a
// CSV; of the generator, its folder; and what a `>` sends standard output to.
std::vector<std::string> outputs_of(const std::string& command) {
  std::vector<std::string> outputs;
  std::string program, first_file, last_file;
  const auto end_program = [&] {
    if (program == "make_season" && !first_file.empty())
      outputs.push_back(first_file);
    else if (starts_with(program, "kestramo") && !last_file.empty())
      outputs.push_back(last_file);
    program.clear();
    first_file.clear();
    last_file.clear();
  };
  const std::vector<std::string> words = words_of(command);
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    if (word == "|" || word == "&&") {
      end_program();
    } else if (word == ">" && at + 1 < words.size()) {
      outputs.push_back(words[++at]);
    } else if (starts_with(word, "2>")) {
      continue;
    } else if (program.empty()) {
      program = word;
    } else if (word.size() > 4 && starts_with(word, "--") &&
               word.compare(word.size() - 4, 4, "-csv") == 0 &&
               at + 1 < words.size()) {
      outputs.push_back(words[++at]);
    } else if (!starts_with(word, "-")) {
      if (first_file.empty()) first_file = word;
      last_file = word;
    }
  }
  end_program();
  return outputs;
}

// Fails unless every output of `commands` stands in `folder` (following the
// block's `cd`s) and holds something.
void expect_outputs(const std::vector<std::string>& commands, fs::path folder) {
  for (const std::string& command : commands) {
    const std::vector<std::string> words = words_of(command);
    if (words.size() == 2 && words[0] == "cd") {
      folder /= words[1];
      continue;
    }
    for (const std::string& output : outputs_of(command)) {
      const fs::path path = folder / output;
      ASSERT_TRUE(fs::exists(path)) << command << ": no " << output;
      EXPECT_TRUE(fs::is_directory(path) ? !fs::is_empty(path)
                                         : fs::file_size(path) > 0)
          << command << ": " << output << " is empty";
    }
  }
}

testing::CommandResult run_shell(const std::string& script,
                                 const TemporaryFolder& folder) {
  testing::CommandOptions options;
  options.host_program = true;
  options.working_folder = folder.path().string();
  const char* path = std::getenv("PATH");
  options.environment = {
      "PATH=" + fs::path(KESTRAMO_BINARY).parent_path().string() + ":" +
      (path ? path : "/usr/bin:/bin")};
  return run_program(SHELL, {"-e", "-o", "pipefail", "-c", script}, options);
}

// What the examples read, as a user has it: a season of JV-Data files in
// o1/ and hr/, one day of each as o1.txt and hr.txt, and an odds table.
void deliver_season(const TemporaryFolder& folder) {
  // The options named, not a default argument: GCC 12 for Windows takes
  // the defaulted temporary's strings for uninitialized.
  const testing::CommandOptions options;
  const auto made = run_program(
      MAKE_SEASON_BINARY,
      {folder.path().string(), "2", "2024", "--days", "12", "--snapshots", "3",
       "--flat"},
      options);
  ASSERT_EQ(made.status, 0) << made.errors;
  const auto first_file = [&](const std::string& kind) {
    fs::path first;
    for (const auto& entry : fs::directory_iterator(folder.path() / kind))
      if (first.empty() || entry.path() < first) first = entry.path();
    return first;
  };
  fs::copy_file(first_file("o1"), folder.path() / "o1.txt");
  fs::copy_file(first_file("hr"), folder.path() / "hr.txt");
  std::string table = "date,racecourse,race_no,horse_no,win_odds,place_odds\n";
  const char* odds[][2] = {{"2.1", "1.1"},  {"4.8", "2.9"},  {"6.5", "1.4"},
                           {"9.9", "2.6"},  {"12.4", "3.8"}, {"15.0", "2.2"},
                           {"22.6", "5.1"}, {"31.0", "6.0"}, {"48.2", "9.4"},
                           {"75.3", "12.8"}};
  for (int horse = 1; horse <= 10; ++horse)
    table += "2024-05-05,東京,11," + std::to_string(horse) + "," +
             odds[horse - 1][0] + "," + odds[horse - 1][1] + "\n";
  testing::write_file(folder.file("races.csv"), table);
}

// Each command of each block of the page's EXAMPLES, the block in a folder
// of its own.
void run_examples(const std::string& page) {
  const auto blocks = example_blocks(std::string(DOC_DIR) + "/" + page);
  ASSERT_FALSE(blocks.empty()) << page << " shows no example";
  for (const auto& block : blocks) {
    TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(deliver_season(folder));
    const std::vector<std::string> commands = commands_of(block);
    for (const std::string& command : commands) {
      for (const std::string& output : outputs_of(command))
        ASSERT_FALSE(fs::exists(folder.path() / output))
            << page << ": " << command << ": " << output
            << " is there already, written by an earlier example";
      const auto result = run_shell(command, folder);
      ASSERT_EQ(result.status, 0) << page << ": " << command << "\n"
                                  << result.errors;
    }
    expect_outputs(commands, folder.path());
  }
}

class ManualExamples : public ::testing::TestWithParam<std::string> {};

TEST_P(ManualExamples, RunAsWrittenOnAGeneratedSeason) {
  if (const std::string why = why_no_shell(); !why.empty()) GTEST_SKIP() << why;
  run_examples(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    EveryPage, ManualExamples,
    ::testing::Values("kestramo.1", "kestramo-import.1", "kestramo-backtest.1",
                      "kestramo-view.1", "kestramo-sweep.1", "kestramo-model.1",
                      "ja/kestramo.1", "ja/kestramo-import.1",
                      "ja/kestramo-backtest.1", "ja/kestramo-view.1",
                      "ja/kestramo-sweep.1", "ja/kestramo-model.1"),
    [](const auto& info) {
      std::string name = info.param;
      for (char& c : name)
        if (c == '/' || c == '-' || c == '.') c = '_';
      return name;
    });

// The quick start is one session: it generates its season, goes into it
// and runs the family over it, the build's programs reached as build/ from
// where it starts, as in a clone after scripts/run-sample.sh.
TEST(QuickStart, RunsAsWrittenInBothReadmes) {
  if (const std::string why = why_no_shell(); !why.empty()) GTEST_SKIP() << why;
  const std::vector<std::string> block =
      quick_start(std::string(SOURCE_DIR) + "/README.md");
  ASSERT_GE(block.size(), 8u);
  EXPECT_EQ(quick_start(std::string(SOURCE_DIR) + "/README.ja.md"), block);
  TemporaryFolder folder;
  fs::create_directory_symlink(fs::path(KESTRAMO_BINARY).parent_path(),
                               folder.path() / "build");
  std::string script;
  for (const std::string& line : block) script += line + "\n";
  const auto result = run_shell(script, folder);
  ASSERT_EQ(result.status, 0) << script << "\n" << result.errors;
  expect_outputs(commands_of(block), folder.path());
}

}  // namespace
}  // namespace zoltea
