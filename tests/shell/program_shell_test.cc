/*
 * Checks the text and exit status that finish_run gives for a Status: success, a plain failure, a
 * failure with an error number, and either failure with a subject. The cases compare whole strings
 * from an in-memory sink, so tag, separators and CR LF line ends all count.
 */
#include "shell/program_shell.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files.h"
#include "support/memory_stream.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::sjis;

// What the shell writes for `status`, and the exit status it answers.
std::pair<std::string, int> finished(const Status& status) {
  // The text is copied out before the writer is destroyed, so finish_run must have passed
  // everything to the sink by the time it returns.
  std::string out;
  MemorySink sink(out);
  TextWriter errors(sink);
  const int exit_status = finish_run(errors, status);
  return {out, exit_status};
}

std::string errno_text(int error) {
  return finished(Status::failure_with_errno(
                      sjis("出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。"), error))
      .first;
}

TEST(FailureWithErrno, WritesTheNumberAndTheTextWhenThereIsOne) {
  const std::string message =
      sjis("KESTRAMO: 出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。");
  // The system's wording comes from error_text, so the expectation holds whatever text the
  // platform gives; zero and negative numbers stand alone in the parentheses.
  EXPECT_EQ(errno_text(ENOENT), message + " (" + std::to_string(ENOENT) + "; " +
                                    error_text(ENOENT) + ")\r\n");
  EXPECT_EQ(errno_text(0), message + " (0)\r\n");
  EXPECT_EQ(errno_text(-5), message + " (-5)\r\n");
}

TEST(FailureWithErrno, ANumberWithoutTextGivesTheShortForm) {
  constexpr int unknown = 99999;
  // Without a null from error_text the short form cannot arise for this number.
  if (error_text(unknown) != nullptr)
    GTEST_SKIP() << "this platform names every number";
  EXPECT_EQ(
      errno_text(unknown),
      sjis("KESTRAMO: 出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。 (99999)") + "\r\n");
}

TEST(Failure, WritesTheTagAndTheMessageAndEndsWithStatusOne) {
  const auto [text, exit_status] =
      finished(Status::failure(sjis("指定ﾊﾟﾗﾒｰﾀが違います。")));
  EXPECT_EQ(text, dos(sjis("ゾルテア: 指定ﾊﾟﾗﾒｰﾀが違います。\n")));
  EXPECT_EQ(exit_status, EXIT_STATUS_FAILURE);
  EXPECT_EQ(finished(Status::failure_with_errno("x", EIO)).second,
            EXIT_STATUS_FAILURE);
}

TEST(About, NamesTheSubjectBeforeTheMessageOnce) {
  // The first subject stays: the later "other.txt" does not replace "hr.txt".
  EXPECT_EQ(finished(Status::failure(sjis("指定ﾊﾟﾗﾒｰﾀが違います。"))
                         .about("hr.txt")
                         .about("other.txt"))
                .first,
            dos(sjis("ゾルテア: hr.txt: 指定ﾊﾟﾗﾒｰﾀが違います。\n")));
  EXPECT_EQ(finished(Status::failure_with_errno("x", 0).about("out.txt")).first,
            "KESTRAMO: out.txt: x (0)\r\n");
  // An empty subject adds no separator of its own.
  EXPECT_EQ(finished(Status::failure("x").about("")).first,
            dos(sjis("ゾルテア: x\n")));
  // Interrupted and ok statuses take no subject.
  EXPECT_EQ(Status::interrupted(2).about("out.txt").subject(), "");
  EXPECT_TRUE(Status::ok().about("out.txt").is_ok());
}

TEST(Ok, WritesNothingAndEndsWithStatusZero) {
  EXPECT_EQ(finished(Status::ok()), std::make_pair(std::string(), 0));
}

}  // namespace
}  // namespace zoltea
