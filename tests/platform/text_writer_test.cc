/*
 * Checks that TextWriter writes each LF as CR LF, leaves other bytes alone, and keeps the first
 * write error.
 */
#include "platform/text_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/memory_stream.h"

namespace zoltea {
namespace {

TEST(TextWriter, WritesEveryNewlineAsCrLf) {
  std::string out;
  MemorySink sink(out);
  {
    // Nothing flushes or closes the writer, so its destructor at the end of this block has to pass
    // on what is buffered before out is compared.
    TextWriter writer(sink);
    writer.put("a\nb\n\nc");
    writer.put('\n');
    writer.put("\r");  // a CR of its own is written as it is
  }
  EXPECT_EQ(out, "a\r\nb\r\n\r\nc\r\n\r");
}

TEST(TextWriter, PassesEveryOtherByteUnchanged) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\n') all += static_cast<char>(byte);
  }
  std::string out;
  MemorySink sink(out);
  TextWriter writer(sink);
  writer.put(all);
  writer.flush();
  EXPECT_EQ(out, all);
}

TEST(TextWriter, OutputLargerThanItsBufferArrivesWhole) {
  std::string text;
  // Each line grows from 6 to 7 bytes, 350000 in all.
  for (int i = 0; i < 50000; ++i) text += "12345\n";
  std::string out;
  MemorySink sink(out);
  TextWriter writer(sink);
  writer.put(text);
  writer.close();
  EXPECT_EQ(out.size(), 50000u * 7);
  EXPECT_EQ(out.substr(0, 14), "12345\r\n12345\r\n");
  EXPECT_EQ(writer.error(), 0);
}

TEST(TextWriter, AFailedWriteIsKeptAndTheSinkKeepsItsLastCommit) {
  std::string out;
  // The sink takes 10 bytes: "first\r\n" uses 7, and the 8 of "second\r\n" no longer fit. The
  // later put and close must not clear the error.
  MemorySink sink(out, 10, EFBIG);
  TextWriter writer(sink);
  writer.put("first\n");
  writer.flush();
  EXPECT_EQ(writer.error(), 0);
  writer.put("second\n");
  writer.flush();
  EXPECT_EQ(writer.error(), EFBIG);
  writer.put("third\n");
  writer.close();
  EXPECT_EQ(writer.error(), EFBIG);
  EXPECT_EQ(out, "first\r\n");
}

}  // namespace
}  // namespace zoltea
