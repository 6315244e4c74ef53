/*
 * Keeps one line of progress standing on a terminal and wipes it before other output passes
 * through. Both ways of reporting build a text and hand it to draw, which records in standing_ how
 * many columns are occupied. Writing, closing and destruction go through clear, which blanks that
 * many columns and sets standing_ back to 0.
 */
#include "shell/progress_line.h"

#include <algorithm>

#include "text/family_texts.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

constexpr auto FIRST_AFTER = std::chrono::seconds(1);
constexpr auto REDRAWN_EVERY = std::chrono::milliseconds(200);

// "ﾌｧｲﾙ ", "  ﾚｰｽ "
constexpr std::string_view FILES_WORD = "\xCC\xA7\xB2\xD9 ";
constexpr std::string_view RACES_WORD = "  \xDA\xB0\xBD ";

}  // namespace

ProgressLine::ProgressLine(ByteSink& terminal, bool shown,
                           const RunFiles* files, ByteSink* drawing,
                           Clock clock)
    : terminal_(terminal),
      drawing_(drawing != nullptr ? *drawing : terminal),
      shown_(shown),
      files_(files),
      clock_(clock),
      started_(clock()),
      drawn_(started_) {}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::redraw(long long races) {
  const auto now = clock_();
  // Both waits must be over: calls at 0.9, 1.1, 1.2 and 1.3 seconds draw at 1.1 and 1.3 only.
  if (now - started_ < FIRST_AFTER || now - drawn_ < REDRAWN_EVERY) return;
  drawn_ = now;
  std::string line(MESSAGE_HEAD);
  if (files_ != nullptr) {
    const InputProgress read = files_->input_progress();
    line += FILES_WORD;
    line += integer_text(read.begun);
    line += '/';
    line += integer_text(read.files);
    line += RACES_WORD;
    line += integer_text(races);
    // The total is 0 when an input's size is unknown, as with standard input; the share is then
    // left out, which also avoids dividing by zero.
    if (read.total > 0) {
      line += "  ";
      line += integer_text(read.read * 100 / read.total);
      line += '%';
    }
  } else {
    // Drops the two leading blanks, which only separate this word from the file counts.
    line += RACES_WORD.substr(2);
    line += integer_text(races);
  }
  draw(line);
}

void ProgressLine::count(long long done, long long total,
                         std::string_view unit) {
  // Checked here because callers reach this directly, while redraw relies on tick having checked
  // it.
  if (!shown_) return;
  const auto now = clock_();
  if (now - started_ < FIRST_AFTER || now - drawn_ < REDRAWN_EVERY) return;
  drawn_ = now;
  std::string line(MESSAGE_HEAD);
  line += unit;
  line += ' ';
  line += integer_text(done);
  line += '/';
  line += integer_text(total);
  if (total > 0) {
    line += "  ";
    line += integer_text(done * 100 / total);
    line += '%';
  }
  draw(line);
}

void ProgressLine::draw(const std::string& line) {
  // Each half-width character takes a column, each two-byte one two: the
  // bytes of Shift_JIS are the columns it takes.
  const std::size_t width = line.size();
  std::string drawn(1, '\r');
  drawn += line;
  // Blanks cover the tail of a longer line: 27 columns over 30 get 3 blanks, and standing_ stays
  // 30.
  if (width < standing_) drawn.append(standing_ - width, ' ');
  standing_ = std::max(standing_, width);
  drawing_.write_all(drawn.data(), drawn.size());
}

void ProgressLine::clear() {
  // Without a standing line nothing is written, so ordinary output gains no stray control bytes.
  if (standing_ == 0) return;
  std::string blank(1, '\r');
  blank.append(standing_, ' ');
  blank += '\r';
  standing_ = 0;
  drawing_.write_all(blank.data(), blank.size());
}

int ProgressLine::write_all(const char* bytes, std::size_t count) {
  clear();
  // Only this write's error is returned; a failure to draw or wipe the line is dropped.
  return terminal_.write_all(bytes, count);
}

int ProgressLine::close() {
  clear();
  return terminal_.close();
}

}  // namespace zoltea
