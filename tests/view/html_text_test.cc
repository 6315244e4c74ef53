/*
 * Checks how text is made fit for a page, either escaped as UTF-8 or first converted from
 * Shift_JIS.
 */
#include "view/html_text.h"

#include <gtest/gtest.h>

#include "support/sjis.h"

namespace zoltea {
namespace {

TEST(EscapeHtml, EveryMarkupCharacterBecomesAReference) {
  // Text already escaped is escaped again, so "&amp;" gains a second "amp;" and callers must
  // escape once.
  const std::pair<std::string, std::string> cases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"A & B", "A &amp; B"},
      {"\"quoted\" 'single'", "&quot;quoted&quot; &#39;single&#39;"},
      {"&amp;", "&amp;amp;"},
      {"第3回中山8日 11R", "第3回中山8日 11R"},
      {"", ""}};
  for (const auto& [text, escaped] : cases)
    EXPECT_EQ(escape_html(text), escaped);
}

TEST(HtmlFromShiftJis, ConvertsThenEscapes) {
  EXPECT_EQ(html_from_shift_jis(testing::sjis("第3回中山8日 <b>ｵｯｽﾞ</b> &")),
            "第3回中山8日 &lt;b&gt;ｵｯｽﾞ&lt;/b&gt; &amp;");
  EXPECT_EQ(html_from_shift_jis("\x87\x40\xFA\x40"), "①ⅰ");
}

TEST(HtmlFromShiftJis, ShowsControlBytesAsTheReplacementCharacter) {
  // The length is given because the text holds a NUL byte, which would otherwise end it after "b".
  EXPECT_EQ(html_from_shift_jis(std::string("a\rb\0c\x1B\x7F\t", 8)),
            "a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD");
}

}  // namespace
}  // namespace zoltea
