// What a file given in place of an odds file looks like, by its first line
// or by a race header in UTF-8, where no race was found in it: the likeliest
// slips are to give a program the data the odds file is made from, or an odds
// file saved in another encoding. Each has its message (Shift_JIS) saying what
// the file looks like and what turns it into an odds file.
#pragma once

#include <string>
#include <string_view>

namespace zoltea {

enum class ForeignFile {
  none,        // nothing it looks like: an empty file, or lines of no race
  o1_records,  // JV-Data O1 records (単勝・複勝・枠連オッズ)
  hr_records,  // JV-Data HR records (払戻)
  odds_table,  // a table of odds whose header row names its columns
  utf8_odds,   // an odds file whose race header is UTF-8
};

// What the scan of an odds file keeps of it, read as it comes (a line may
// come in several reads): enough of its first line to tell, and whether a
// line opened with a race header in UTF-8.
class OddsFileLook {
 public:
  // Another read of the file, in order.
  void take(std::string_view read);

  const std::string& first_line() const { return first_line_; }
  bool utf8_race_header() const { return utf8_race_header_; }

 private:
  static constexpr std::size_t MOST_KEPT = 4096;
  std::string first_line_;
  bool first_ended_ = false;
  bool at_line_start_ = true;
  bool utf8_race_header_ = false;
};

ForeignFile foreign_file_of(const OddsFileLook& look);

// "ｵｯｽﾞﾌｧｲﾙにﾚｰｽがありません。" and what the file looks like.
// REQUIRES: file != ForeignFile::none.
std::string foreign_file_message(ForeignFile file);

}  // namespace zoltea
