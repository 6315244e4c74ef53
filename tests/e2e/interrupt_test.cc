// Signals sent at random moments to the real programs on a large file: a run
// that stops early leaves the banner and whole sections only, the front of
// an uninterrupted run's report, says so on the error stream, and ends as
// the signal would; kestramo-import leaves no output behind. A run that
// waits for input (a pipe, a FIFO without a writer, HR files that come
// slowly on several threads) is stopped by the signal the same way.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/nakayama_race.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

#ifndef _WIN32
const std::string RULE_END = std::string(79, '=') + "\r\n";

// Where the report may end: after the banner and after each section.
bool ends_at_a_section(const std::string& whole, std::size_t size) {
  if (size > whole.size() || size < RULE_END.size()) return false;
  if (whole.compare(size - RULE_END.size(), RULE_END.size(), RULE_END) != 0)
    return false;
  return size == whole.size() || whole.compare(size, 2, "\r\n") == 0;
}

// An odds file of many races, some reported and some not, each a race of
// its own.
std::string large_odds_file() {
  std::string odds;
  for (const char* course : {"中山", "東京", "京都", "阪神"}) {
    for (int kai = 1; kai <= 9; ++kai) {
      for (int day = 1; day <= 20 && odds.size() < 3'000'000; ++day) {
        const std::string meeting = "第" + std::to_string(kai) + "回" + course +
                                    std::to_string(day) + "日";
        odds += testing::race_block(meeting + " 11R",
                                    testing::nakayama_eleventh()) +
                testing::never_reported_race(meeting + " 12R");
      }
    }
  }
  return odds;
}

// The Nakayama race's O1 record imported and reported: r.txt in `folder`,
// a report for the backtest to settle.
void write_nakayama_report(const TemporaryFolder& folder) {
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  ASSERT_EQ(testing::run_program(KESTRAMO_IMPORT_BINARY,
                                 {folder.file("o1.txt"), folder.file("o.txt")})
                .status,
            0);
  ASSERT_EQ(testing::run_kestramo({folder.file("o.txt"), folder.file("r.txt")})
                .status,
            0);
}

// How long a FIFO's reader may wait for the signal to end its read before
// it is given the end of its input, so that a program that the signal does
// not stop fails the test instead of holding it: far longer than any run
// here takes, even under valgrind on a loaded machine.
constexpr auto WAIT_AT_MOST = std::chrono::seconds(120);

// The writer of a FIFO, on a thread of its own. With `bytes`, it opens the
// FIFO once its reader has, writes them and holds it open, so that the
// reader waits for more; without, it stays away, so that the reader's open
// waits. A reader that still waits after WAIT_AT_MOST gets the end of the
// input, and finish() says so.
class FifoWriter {
 public:
  FifoWriter(std::string path, std::optional<std::string> bytes)
      : path_(std::move(path)), thread_([this, bytes] { write(bytes); }) {}
  ~FifoWriter() { finish(); }

  // Once the reader is done: ends the writer. Whether the reader had to be
  // given the end of its input.
  bool finish() {
    if (thread_.joinable()) {
      {
        std::lock_guard lock(mutex_);
        done_ = true;
      }
      done_changed_.notify_all();
      // A writer still waiting for a reader to open the FIFO goes on, and
      // one still writing to a reader that is gone finishes: what it writes
      // now is read here and dropped until it has closed the FIFO.
      const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
      while (!closed_.load()) {
        char dropped[65536];
        if (reader < 0 || ::read(reader, dropped, sizeof dropped) <= 0)
          std::this_thread::yield();
      }
      thread_.join();
      if (reader >= 0) ::close(reader);
    }
    return gave_up_;
  }

 private:
  void write(const std::optional<std::string>& bytes) {
    // A reader gone: the write fails (EPIPE) instead of ending the tests.
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    int fd = -1;
    if (bytes) {
      fd = ::open(path_.c_str(), O_WRONLY);
      if (fd >= 0 && ::write(fd, bytes->data(), bytes->size()) < 0) {
        ::close(fd);
        fd = -1;
      }
    }
    std::unique_lock lock(mutex_);
    if (!done_changed_.wait_for(lock, WAIT_AT_MOST, [this] { return done_; })) {
      gave_up_ = true;
      if (fd < 0) fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    }
    if (fd >= 0) ::close(fd);
    closed_ = true;
  }

  std::string path_;
  std::mutex mutex_;
  std::condition_variable done_changed_;
  bool done_ = false;
  bool gave_up_ = false;
  std::atomic<bool> closed_ = false;
  std::thread thread_;
};
#endif

TEST(Interrupt, EveryStopLeavesTheBannerAndWholeSections) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals to send a child here";
#else
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), large_odds_file());
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(
      testing::run_kestramo({folder.file("odds.txt"), folder.file("whole.txt")})
          .status,
      0);
  const long long whole_us =
      std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - started)
          .count();
  const std::string whole = read_file(folder.file("whole.txt"));
  const std::string message =
      sjis("ゾルテア: 割込みにより処理を中断しました。") + "\r\n";

  std::mt19937 random(4242);
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  int stopped = 0;
  for (int run = 0; run < 21; ++run) {
    const std::string report = folder.file("report" + std::to_string(run));
    testing::CommandOptions options;
    options.signal = signals[run % 3];
    options.signal_after_us = static_cast<long long>(random() % whole_us);
    const auto result =
        testing::run_kestramo({folder.file("odds.txt"), report}, options);
    if (result.signal == 0) {
      // The run was over before the signal came.
      EXPECT_EQ(result.status, 0) << run;
      EXPECT_EQ(read_file(report), whole) << run;
      continue;
    }
    ++stopped;
    EXPECT_EQ(result.signal, options.signal) << run;
    // Stopped before the report or before its first section.
    if (!std::filesystem::exists(report)) continue;
    const std::string cut = read_file(report);
    EXPECT_EQ(whole.compare(0, cut.size(), cut), 0) << run;
    EXPECT_TRUE(ends_at_a_section(whole, cut.size()))
        << run << ": " << cut.size() << " bytes";
    EXPECT_TRUE(result.errors.ends_with(message)) << run;
  }
  EXPECT_GT(stopped, 0);
#endif
}

TEST(Interrupt, AnInterruptedImportLeavesNoOutput) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals to send a child here";
#else
  TemporaryFolder folder;
  // Some 5 MB of rows, each a horse of its own, on a FIFO held open after
  // them: the import is still reading when the signal comes, however fast
  // the machine.
  std::string table = "date,racecourse,race_no,horse_no,win_odds,place_odds\n";
  for (int day = 0; day < 2000; ++day) {
    const std::string date = std::to_string(2010 + day / 336) + "-" +
                             std::to_string(1 + day / 28 % 12) + "-" +
                             std::to_string(1 + day % 28) + ",05,";
    for (int race = 1; race <= 12; ++race) {
      for (int horse = 1; horse <= 9; ++horse) {
        table += date + std::to_string(race) + "," + std::to_string(horse) +
                 ",4.7,1.5\n";
      }
    }
  }
  const std::string banner = testing::dos(sjis(testing::banner_utf8()));
  const std::string message =
      sjis("ゾルテア: 割込みにより処理を中断しました。") + "\r\n";
  for (int signal : {SIGINT, SIGTERM}) {
    const std::string name = std::to_string(signal);
    const std::string fifo = folder.file("table-" + name + ".fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing::CommandOptions options;
    options.program = KESTRAMO_IMPORT_BINARY;
    options.input_file = fifo;
    options.signal = signal;
    options.signal_once_errors_hold = banner;
    FifoWriter writer(fifo, table);
    const auto result = testing::run_kestramo(
        {"--format", "csv", "-", folder.file("odds-" + name + ".txt")},
        options);
    EXPECT_FALSE(writer.finish()) << signal;
    ASSERT_EQ(result.signal, signal);
    EXPECT_EQ(result.errors, banner + message) << signal;
    EXPECT_FALSE(std::filesystem::exists(folder.file("odds-" + name + ".txt")));
  }
#endif
}

// The view writes its page after reading the whole report, the view of a
// sweep's CSV after reading the whole CSV, and the table route writes its
// races after reading the whole table: a signal that comes while they write
// stops them as one that comes while they read does. The outputs are large
// enough that writing them takes far longer than a signal takes to arrive.
TEST(Interrupt, ASignalWhileAnOutputIsWrittenStopsTheRun) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals to send a child here";
#else
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), large_odds_file());
  ASSERT_EQ(testing::run_kestramo(
                {folder.file("odds.txt"), folder.file("report.txt")})
                .status,
            0);
  std::string table = "date,racecourse,race_no,horse_no,win_odds,place_odds\n";
  for (int day = 0; day < 8000; ++day) {
    const std::string date = "20" + std::to_string(10 + day / 336) + "-" +
                             std::to_string(1 + day / 28 % 12) + "-" +
                             std::to_string(1 + day % 28);
    for (int race = 1; race <= 12; ++race) {
      for (int horse = 1; horse <= 3; ++horse) {
        table += date + ",05," + std::to_string(race) + "," +
                 std::to_string(horse) + ",4.7,1.5\n";
      }
    }
  }
  write_file(folder.file("table.csv"), table);
  // A grid of 300 by 300 settings: heat maps of 90,000 cells each.
  std::string sweep =
      "row,period,setting,index_line,pair_low,pair_high,third_above,bet_type,"
      "races,bets,hits,stake,return,return_rate,hit_rate,max_drawdown,fact,"
      "value\n";
  for (int line = 0; line < 300; ++line) {
    for (int low = 0; low < 300; ++low) {
      sweep += "setting,,," + std::to_string(30 + line) + "." +
               std::to_string(low % 10) + "," + std::to_string(1 + low / 10) +
               ".0,14.0,8.0,chosen,10,200,20,20000,18000,90.0,10.0,5000,,\n";
    }
  }
  write_file(folder.file("sweep.csv"), sweep);
  struct Run {
    const char* program;
    std::vector<std::string> inputs;
    std::string output;      // the last argument
    std::string watched;     // in the output's place: written first
    std::string input = {};  // standard input, when not empty
  };
  // The view writes a page a day, the first one first; a report from
  // standard input it first copies beside the page, which the copy leaves
  // with the rest.
  const Run runs[] = {
      {KESTRAMO_VIEW_BINARY,
       {folder.file("report.txt")},
       "page.html",
       "page/c06-k1-d1.html"},
      {KESTRAMO_VIEW_BINARY,
       {"-"},
       "page.html",
       "page.html.report-copy",
       folder.file("report.txt")},
      {KESTRAMO_IMPORT_BINARY,
       {folder.file("table.csv")},
       "new.txt",
       "new.txt"},
      {KESTRAMO_VIEW_BINARY,
       {"--sweep", folder.file("sweep.csv")},
       "heat.html",
       "heat.html"},
  };
  for (const Run& run : runs) {
    // A run that ended before the signal came (a loaded machine left this
    // test no turn while it wrote) proves nothing: once more, in a folder
    // of its own, until one is stopped while it writes.
    testing::CommandResult result;
    for (int attempt = 0; attempt < 10 && result.signal == 0; ++attempt) {
      const TemporaryFolder outputs;
      std::vector<std::string> arguments = run.inputs;
      arguments.push_back(outputs.file(run.output));
      testing::CommandOptions options;
      options.program = run.program;
      options.input_file = run.input;
      options.signal = SIGINT;
      // As soon as the output holds a byte, the run is writing it.
      options.signal_once_written = outputs.file(run.watched);
      result = testing::run_kestramo(arguments, options);
      if (result.signal == 0) continue;
      EXPECT_TRUE(std::filesystem::is_empty(outputs.path())) << run.program;
    }
    EXPECT_EQ(result.signal, SIGINT) << run.program;
  }
#endif
}

// A read or an open that waits for input ends at the signal, on the main
// thread or on one of those that read HR files: the run stops as on any
// interrupt (its message, the signal's status, the report's whole sections,
// no other output), not once the input ends. A report stopped before its
// first section, the banner alone (and the screening lines' line), is
// removed, so that it does not block the rerun; a run to its end over no
// race keeps it.
TEST(Interrupt, ASignalEndsAReadOrAnOpenThatWaitsForInput) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals to send a child here";
#else
  TemporaryFolder folder;
  const std::string race =
      testing::race_block("第3回中山8日 11R", testing::nakayama_eleventh());
  write_file(folder.file("one-race.txt"), race);
  ASSERT_EQ(testing::run_kestramo(
                {folder.file("one-race.txt"), folder.file("one-report.txt")})
                .status,
            0);
  write_nakayama_report(folder);
  write_file(folder.file("hr.txt"), testing::nakayama_hr_line());
  // The reports of no race, with the method's lines and with others.
  write_file(folder.file("empty.txt"), "");
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string> >{
           {folder.file("empty.txt"), folder.file("banner.txt")},
           {"--index-line", "40.0", folder.file("empty.txt"),
            folder.file("banner-and-lines.txt")}}) {
    const auto run = testing::run_kestramo(arguments);
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(std::filesystem::exists(arguments.back()));
  }
  const std::string never_reported =
      testing::never_reported_race("第3回中山8日 12R");

  const std::string banner = testing::dos(sjis(testing::banner_utf8()));
  const std::string message =
      sjis("ゾルテア: 割込みにより処理を中断しました。") + "\r\n";
  struct Case {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    std::optional<std::string> fed;  // what the FIFO is given, if anything
    bool fifo_as_input;              // else as standard input
    std::string errors;              // after the banner
    std::string output;
    // What the output holds once written, before the signal comes.
    std::optional<std::string> written;
    // Whether it is there at the end (none that was not written).
    bool kept = true;
  };
  const std::string fifo = folder.file("input.fifo");
  const std::string hr = folder.file("hr.txt");
  const Case cases[] = {
      {"kestramo on a pipe that stays open before any race",
       KESTRAMO_BINARY,
       {"-", folder.file("report-5.txt")},
       "",
       false,
       message,
       folder.file("report-5.txt"),
       read_file(folder.file("banner.txt")),
       false},
      {"kestramo with other lines on a pipe that stays open after a race "
       "not reported",
       KESTRAMO_BINARY,
       {"--index-line", "40.0", "-", folder.file("report-6.txt")},
       never_reported,
       false,
       sjis("第3回中山8日 12R") + "\r\n" + message,
       folder.file("report-6.txt"),
       read_file(folder.file("banner-and-lines.txt")),
       false},
      {"kestramo on a pipe that stays open after a race",
       KESTRAMO_BINARY,
       {"-", folder.file("report-1.txt")},
       race,
       false,
       sjis("第3回中山8日 11R") + "\r\n" + message,
       folder.file("report-1.txt"),
       read_file(folder.file("one-report.txt"))},
      {"kestramo on a FIFO that no one writes",
       KESTRAMO_BINARY,
       {fifo, folder.file("report-2.txt")},
       std::nullopt,
       true,
       message,
       folder.file("report-2.txt"),
       std::nullopt},
      {"the import on a pipe that stays open",
       KESTRAMO_IMPORT_BINARY,
       {"-", folder.file("odds-3.txt")},
       "",
       false,
       message,
       folder.file("odds-3.txt"),
       std::nullopt},
      {"the backtest, its fifth HR file a FIFO that no one writes",
       KESTRAMO_BACKTEST_BINARY,
       {folder.file("r.txt"), hr, hr, hr, hr, fifo, hr, hr, hr,
        folder.file("backtest-4.txt")},
       std::nullopt,
       true,
       message,
       folder.file("backtest-4.txt"),
       std::nullopt},
      {"the model, its odds file a FIFO that no one writes",
       KESTRAMO_MODEL_BINARY,
       {"--fit-csv", folder.file("model-7.csv"), fifo, hr,
        folder.file("model-7.txt")},
       std::nullopt,
       true,
       message,
       folder.file("model-7.txt"),
       std::nullopt},
  };
  for (const Case& row : cases) {
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing::CommandOptions options;
    options.program = row.program;
    if (!row.fifo_as_input) options.input_file = fifo;
    options.signal = SIGINT;
    // Once the program has got where the row means it to be: the report of
    // what it was fed written, or else its interrupts caught (the banner
    // shown).
    if (row.written) {
      options.signal_once_written = row.output;
      options.written_at_least = static_cast<long long>(row.written->size());
    } else {
      options.signal_once_errors_hold = banner;
    }
    FifoWriter writer(fifo, row.fed);
    const testing::CommandResult result =
        testing::run_kestramo(row.arguments, options);
    const bool gave_up = writer.finish();
    EXPECT_FALSE(gave_up) << row.name << ": it stopped only once its input "
                          << "ended";
    EXPECT_EQ(result.signal, SIGINT) << row.name;
    EXPECT_EQ(result.errors, banner + row.errors) << row.name;
    const bool kept = row.written.has_value() && row.kept;
    EXPECT_EQ(std::filesystem::exists(row.output), kept) << row.name;
    if (kept) {
      EXPECT_EQ(read_file(row.output), *row.written) << row.name;
    }
  }
#endif
}

// The HR files of a season read on several threads, four of them FIFOs fed
// a record at a time, and the signal comes while they are read: the run
// stops as an interrupt, with nothing else on the error stream. The test
// command runs this under ThreadSanitizer many times over (--gtest_repeat),
// where a race on the interrupt flag between the handler and the reading
// threads would be reported on the error stream.
TEST(Interrupt, ASignalWhileHrFilesAreReadOnThreadsStopsTheRun) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals to send a child here";
#else
  TemporaryFolder folder;
  write_nakayama_report(folder);
  const std::string record = testing::nakayama_hr_line();
  write_file(folder.file("hr.txt"), record + record + record);
  std::vector<std::string> arguments = {folder.file("r.txt")};
  std::vector<std::string> fifos;
  for (int at = 0; at < 16; ++at) {
    if (at % 4 != 0) {
      arguments.push_back(folder.file("hr.txt"));
      continue;
    }
    fifos.push_back(folder.file("hr-" + std::to_string(at) + ".fifo"));
    ASSERT_EQ(::mkfifo(fifos.back().c_str(), 0600), 0);
    arguments.push_back(fifos.back());
  }
  const std::string output = folder.file("backtest.txt");
  arguments.push_back(output);

  // Each FIFO gets a record a millisecond, for longer than the run could
  // last unsignalled; the first one's writer asks for the signal once it
  // has written a number of records that differs from run to run.
  const std::string go = folder.file("go");
  std::random_device seed;
  const int records_before_signal =
      1 + static_cast<int>(std::uniform_int_distribution<>(0, 40)(seed));
  std::vector<std::thread> feeders;
  for (std::size_t at = 0; at < fifos.size(); ++at) {
    feeders.emplace_back([&, at] {
      sigset_t pipe_signal;
      sigemptyset(&pipe_signal);
      sigaddset(&pipe_signal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
      const int fd = ::open(fifos[at].c_str(), O_WRONLY);
      for (int written = 0; fd >= 0 && written < 5000; ++written) {
        if (at == 0 && written == records_before_signal) write_file(go, "go");
        if (::write(fd, record.data(), record.size()) < 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (fd >= 0) ::close(fd);
    });
  }
  testing::CommandOptions options;
  options.program = KESTRAMO_BACKTEST_BINARY;
  options.signal = SIGINT;
  options.signal_once_written = go;
  const auto result = testing::run_kestramo(arguments, options);
  // Writers still waiting for their FIFO's reader go on, and find it gone.
  for (const std::string& path : fifos) {
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader >= 0) ::close(reader);
  }
  for (std::thread& feeder : feeders) feeder.join();
  EXPECT_EQ(result.signal, SIGINT) << records_before_signal;
  EXPECT_EQ(result.errors,
            testing::dos(sjis(testing::banner_utf8() +
                              "ゾルテア: 割込みにより処理を中断しました。\n")))
      << records_before_signal;
  EXPECT_FALSE(std::filesystem::exists(output));
#endif
}

}  // namespace
}  // namespace zoltea
