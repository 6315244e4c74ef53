#include "support/season_files.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/command_runner.h"

namespace zoltea::testing {

namespace {

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out(1);
  for (char byte : line) {
    if (byte == ',') {
      out.emplace_back();
    } else if (byte != '\r') {
      out.back() += byte;
    }
  }
  return out;
}

}  // namespace

std::vector<std::vector<std::string>> csv_rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) rows.push_back(cells(line));
  return rows;
}

std::vector<std::string> files_in(const std::string& path) {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(utf8_path(path))) {
    const std::u8string name = entry.path().u8string();
    files.emplace_back(name.begin(), name.end());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace zoltea::testing
