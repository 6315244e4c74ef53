// The progress line of a long run, on a terminal only: once the run has
// gone on for a second, one line on the error stream with the input files
// begun of all, the races so far and the share of the input read, written
// over in place a few times a second; taken away before anything else
// reaches the error stream, and at the end. Never to a file or a pipe, so
// that what a script reads of the error stream is the same as ever.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"
#include "shell/run_files.h"

namespace zoltea {

// Sits between the error stream's writer and its sink.
class ProgressLine final : public ByteSink {
 public:
  // The time now; the steady clock's but in the tests, which move it on.
  using Clock = std::chrono::steady_clock::time_point (*)();

  // `shown`: the sink is a terminal. `files`: the run's inputs, for the
  // share read; null where there are none to ask. `drawing`: where the line
  // itself is drawn, when not on `terminal` (a terminal that shows control
  // bytes visibly takes the line's CRs only there).
  ProgressLine(
      ByteSink& terminal, bool shown, const RunFiles* files,
      ByteSink* drawing = nullptr,
      Clock clock = [] { return std::chrono::steady_clock::now(); });
  ~ProgressLine() override;
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // One more race (or record) done, `races` in all. Cheap: the clock is
  // read on every 64th call only.
  void tick(long long races) {
    if (shown_ && ++ticks_ % 64 == 0) redraw(races);
  }
  // A phase of the run past its reading, counted in units of its own:
  // `done` of `total` (a Shift_JIS word, e.g. 基準), and the share done.
  // The line then says that until the run ends. Call it every unit or
  // every batch of them: the clock is read at every call.
  void count(long long done, long long total, std::string_view unit);
  // Takes the line away, if it stands.
  void clear();

  int write_all(const char* bytes, std::size_t count) override;
  void commit() override { terminal_.commit(); }
  int close() override;

 private:
  void redraw(long long races);
  // The line's text and its drawing over the one that stands.
  void draw(const std::string& line);

  ByteSink& terminal_;
  ByteSink& drawing_;
  bool shown_;
  const RunFiles* files_;
  Clock clock_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point drawn_;
  std::size_t standing_ = 0;  // the width of the line on the terminal
  long long ticks_ = 0;
};

}  // namespace zoltea
