// What a file given in place of an odds file looks like by its first line,
// where no race was found in it: the likeliest slips are to give a program
// the data the odds file is made from, or an odds file saved in another
// encoding. Each has its message (Shift_JIS) saying what the file looks like
// and what turns it into an odds file.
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

// `first_line` without its line end.
ForeignFile foreign_file_of(std::string_view first_line);

// "ｵｯｽﾞﾌｧｲﾙにﾚｰｽがありません。" and what the file looks like.
// REQUIRES: file != ForeignFile::none.
std::string foreign_file_message(ForeignFile file);

// What the scan of an odds file keeps of its first line, read as it comes
// (a line may come in several reads): enough of it to tell.
class FirstLine {
 public:
  // Another read of the file; only those up to the first line's end count.
  void take(std::string_view read);
  const std::string& text() const { return text_; }

 private:
  static constexpr std::size_t MOST_KEPT = 4096;
  std::string text_;
  bool ended_ = false;
};

}  // namespace zoltea
