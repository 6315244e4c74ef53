// The HR files of a run, read on several threads: whatever the threads do,
// the index and the failure must be those of reading the files one after
// another.
#include "settlement/result_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "support/hr_builder.h"
#include "support/memory_stream.h"

namespace zoltea {
namespace {

using testing::hr_record;
using testing::HrSpec;

// More files than a run reads at once, so that the threads overtake each
// other.
constexpr int FILE_COUNT = 100;

std::string race_line(const std::string& race, long long win_payout,
                      char data_kind = '2') {
  HrSpec spec;
  spec.data_kind = data_kind;
  spec.race_number = race;
  spec.win = {{"07", win_payout}};
  return hr_record(spec) + "\r\n";
}

// Files held in memory, opened by number; `missing` ones fail to open.
struct Files {
  std::vector<std::string> bytes;
  std::vector<std::size_t> missing;
  std::deque<MemorySource> sources;
  std::vector<MemorySource*> shared;  // by file, a source given twice

  InputOpener opener() {
    return [this](std::size_t at, OpenedInput& file) {
      file.name = "f" + std::to_string(at);
      if (std::find(missing.begin(), missing.end(), at) != missing.end())
        return Status::failure("missing").about(file.name);
      if (at < shared.size() && shared[at] != nullptr) {
        file.source = shared[at];
        file.shared = true;
        return Status::ok();
      }
      // Files open on several threads at once, as a run's do.
      static std::mutex sources_mutex;
      std::lock_guard lock(sources_mutex);
      file.source = &sources.emplace_back(bytes[at], 100);
      return Status::ok();
    };
  }
};

long long win_payout(const ResultIndex& index, int race) {
  const HrRecord* record = nullptr;
  if (index.find({2026, 1220, 6, 5, 8, race}, record) !=
      ResultIndex::Found::record) {
    return -1;
  }
  return record->entries[0][0].payout;
}

TEST(ResultFiles, EveryFileIsReadAndTheLastOneGivenSettlesARace) {
  Files files;
  for (int at = 0; at < FILE_COUNT; ++at) {
    // Race 1 in every file, race 2 in the first only, race 3 deleted by the
    // last file's record, which the index passes over.
    std::string bytes = race_line("01", 100 + at);
    if (at == 0) bytes += race_line("02", 555) + race_line("03", 777);
    if (at == FILE_COUNT - 1) bytes += race_line("03", 999, '0');
    files.bytes.push_back(bytes);
  }
  ResultIndex index;
  ASSERT_TRUE(read_result_files(FILE_COUNT, files.opener(), index).is_ok());
  EXPECT_EQ(win_payout(index, 1), 100 + FILE_COUNT - 1);
  EXPECT_EQ(win_payout(index, 2), 555);
  EXPECT_EQ(win_payout(index, 3), 777);
}

TEST(ResultFiles, TheFailureIsTheFirstThatReadingInOrderMeets) {
  struct Case {
    const char* name;
    std::vector<std::size_t> malformed, empty, missing;
    const char* failed_file;
  };
  const Case cases[] = {
      {"malformed before empty and missing", {37}, {60}, {80}, "f37"},
      {"empty before missing", {}, {60}, {80}, "f60"},
      {"missing before malformed", {90}, {}, {12}, "f12"},
      {"the last file malformed", {FILE_COUNT - 1}, {}, {}, "f99"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Files files;
    for (int at = 0; at < FILE_COUNT; ++at)
      files.bytes.push_back(race_line("01", 100));
    for (std::size_t at : test.malformed) files.bytes[at] = "HR1 short\r\n";
    for (std::size_t at : test.empty) files.bytes[at] = "";
    files.missing = test.missing;
    ResultIndex index;
    const Status status = read_result_files(FILE_COUNT, files.opener(), index);
    EXPECT_FALSE(status.is_ok());
    EXPECT_EQ(status.subject(), test.failed_file);
  }
}

TEST(ResultFiles, ASourceGivenTwiceIsReadInTurn) {
  // Standard input named twice: the first turn reads it whole, the second
  // finds nothing, as it would reading in order.
  Files files;
  for (int at = 0; at < FILE_COUNT; ++at)
    files.bytes.push_back(race_line("01", 100));
  const std::string piped = race_line("04", 444);
  MemorySource standard_input(piped, 100);
  files.shared.assign(FILE_COUNT, nullptr);
  files.shared[3] = files.shared[70] = &standard_input;
  ResultIndex index;
  const Status status = read_result_files(FILE_COUNT, files.opener(), index);
  EXPECT_FALSE(status.is_ok());
  EXPECT_EQ(status.subject(), "f70");

  files.shared[70] = nullptr;
  MemorySource once_more(piped, 100);
  files.shared[3] = &once_more;
  ResultIndex read_once;
  ASSERT_TRUE(read_result_files(FILE_COUNT, files.opener(), read_once).is_ok());
  EXPECT_EQ(win_payout(read_once, 4), 444);
}

}  // namespace
}  // namespace zoltea
