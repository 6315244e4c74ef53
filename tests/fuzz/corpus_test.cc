// Every input of the fuzzer's corpus, crash inputs found by it included, keeps
// the run's invariants.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_invariants.h"
#include "support/command_runner.h"

namespace zoltea {
namespace {

TEST(FuzzCorpus, EveryInputKeepsTheRunInvariants) {
  int inputs = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(FUZZ_CORPUS_DIR)) {
    const std::string odds = testing::read_file(entry.path().string());
    EXPECT_EQ(fuzzing::check_run(odds), "") << entry.path().filename();
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace zoltea
