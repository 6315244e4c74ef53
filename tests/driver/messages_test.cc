/*
 * Checks the ways a run is stopped with a message. The calls under test write through a TextWriter
 * into a string held in memory and then throw RunStopped, so the text is compared after the
 * exception has been caught. For an error number, error_text decides whether the parentheses hold
 * the number alone or the number followed by its text.
 */
#include "driver/messages.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::sjis;

// What fail_with_errno writes for `error`, and that it stops with status 1.
std::string fail_text(int error) {
  std::string out;
  MemorySink sink(out);
  TextWriter errors(sink);
  try {
    fail_with_errno(errors, sjis("出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。"),
                    error);
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.status, 1);
    return out;
  }
  ADD_FAILURE() << "fail_with_errno returned";
  return out;
}

TEST(FailWithErrno, WritesTheNumberAndTheTextWhenThereIsOne) {
  const std::string message =
      sjis("KESTRAMO: 出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。");
  EXPECT_EQ(fail_text(ENOENT), message + " (" + std::to_string(ENOENT) + "; " +
                                   error_text(ENOENT) + ")\r\n");
  // Zero and negative numbers have no text, so only the number is written: -5 gives "(-5)".
  EXPECT_EQ(fail_text(0), message + " (0)\r\n");
  EXPECT_EQ(fail_text(-5), message + " (-5)\r\n");
}

TEST(FailWithErrno, ANumberWithoutTextGivesTheShortForm) {
  constexpr int unknown = 99999;
  if (error_text(unknown) != nullptr)
    GTEST_SKIP() << "this platform names every number";
  EXPECT_EQ(
      fail_text(unknown),
      sjis("KESTRAMO: 出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。 (99999)") + "\r\n");
}

TEST(Fail, WritesTheTagAndTheMessage) {
  std::string out;
  MemorySink sink(out);
  TextWriter errors(sink);
  EXPECT_THROW(fail(errors, sjis("指定ﾊﾟﾗﾒｰﾀが違います。")), RunStopped);
  EXPECT_EQ(out, dos(sjis("ゾルテア: 指定ﾊﾟﾗﾒｰﾀが違います。\n")));
}

}  // namespace
}  // namespace zoltea
