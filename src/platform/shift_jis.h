// Shift_JIS (code page 932) text turned into UTF-8, by a table of our own
// (shift_jis_table.inc), so that every platform gives the same text: the JIS
// rows, the NEC and IBM extension rows and the user-defined area as the
// Windows code page maps them, half-width katakana as U+FF61-U+FF9F, and
// every byte that is no character as U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace zoltea {

// Decodes text that may come in pieces: a lead byte at the end of one piece
// waits for its trail byte in the next.
class ShiftJisDecoder {
 public:
  // Appends the UTF-8 of `bytes` to `utf8`.
  void decode(std::string_view bytes, std::string& utf8);
  // Appends U+FFFD for a lead byte still waiting, if any.
  void finish(std::string& utf8);

 private:
  int pending_lead_ = -1;
};

// The UTF-8 of a whole Shift_JIS text.
std::string utf8_from_shift_jis(std::string_view bytes);

// The Shift_JIS of a UTF-8 text, for the paths that messages name: a
// character that code page 932 has becomes its bytes (the first of them
// where the table gives several), any other character "?"; a text that is
// not UTF-8 at all is taken to be in the platform's own encoding already
// and kept as it is.
std::string shift_jis_from_utf8(std::string_view utf8);

// A sink that hands on the UTF-8 of the Shift_JIS text written to it: the
// error stream on a terminal that shows UTF-8.
class Utf8ConvertingSink final : public ByteSink {
 public:
  explicit Utf8ConvertingSink(ByteSink& target) : target_(target) {}
  int write_all(const char* bytes, std::size_t count) override;
  void commit() override { target_.commit(); }
  int close() override;

 private:
  ByteSink& target_;
  ShiftJisDecoder decoder_;
  std::string converted_;
};

// True when the locale the environment names (LC_ALL, else LC_CTYPE, else
// LANG, the first one set and not empty) has the UTF-8 character set.
bool locale_is_utf8(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace zoltea
