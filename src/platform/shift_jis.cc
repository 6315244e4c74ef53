#include "platform/shift_jis.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace zoltea {

namespace {

constexpr int TRAILS = 0xFD - 0x40;

constexpr std::uint16_t SHIFT_JIS_DOUBLE_BYTE[60][TRAILS] = {
#include "platform/shift_jis_table.inc"
};

constexpr char32_t REPLACEMENT = 0xFFFD;

bool is_lead(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

char32_t double_byte(unsigned lead, unsigned trail) {
  if (trail < 0x40 || trail >= 0xFD) return 0;
  const unsigned row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
  return SHIFT_JIS_DOUBLE_BYTE[row][trail - 0x40];
}

void append_utf8(char32_t point, std::string& out) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

void ShiftJisDecoder::decode(std::string_view bytes, std::string& utf8) {
  for (const char signed_byte : bytes) {
    const unsigned byte = static_cast<unsigned char>(signed_byte);
    if (pending_lead_ >= 0) {
      const char32_t point =
          double_byte(static_cast<unsigned>(pending_lead_), byte);
      pending_lead_ = -1;
      if (point != 0) {
        append_utf8(point, utf8);
        continue;
      }
      // Not a trail byte: the lead stands alone, and this byte is read anew.
      append_utf8(REPLACEMENT, utf8);
    }
    if (byte < 0x80) {
      utf8 += static_cast<char>(byte);
    } else if (byte >= 0xA1 && byte <= 0xDF) {
      append_utf8(0xFF61 + (byte - 0xA1), utf8);
    } else if (is_lead(byte)) {
      pending_lead_ = static_cast<int>(byte);
    } else {
      append_utf8(REPLACEMENT, utf8);
    }
  }
}

void ShiftJisDecoder::finish(std::string& utf8) {
  if (pending_lead_ >= 0) append_utf8(REPLACEMENT, utf8);
  pending_lead_ = -1;
}

std::string utf8_from_shift_jis(std::string_view bytes) {
  std::string utf8;
  ShiftJisDecoder decoder;
  decoder.decode(bytes, utf8);
  decoder.finish(utf8);
  return utf8;
}

int Utf8ConvertingSink::write_all(const char* bytes, std::size_t count) {
  converted_.clear();
  decoder_.decode(std::string_view(bytes, count), converted_);
  return target_.write_all(converted_.data(), converted_.size());
}

int Utf8ConvertingSink::close() {
  converted_.clear();
  decoder_.finish(converted_);
  const int error = target_.write_all(converted_.data(), converted_.size());
  const int closed = target_.close();
  return error != 0 ? error : closed;
}

bool locale_is_utf8(const char* lc_all, const char* lc_ctype,
                    const char* lang) {
  const char* name = nullptr;
  for (const char* each : {lc_all, lc_ctype, lang}) {
    if (each != nullptr && *each != '\0') {
      name = each;
      break;
    }
  }
  if (name == nullptr) return false;
  // The character set follows the dot: ja_JP.UTF-8, C.utf8, en_US.UTF-8@euro.
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return false;
  std::string charset;
  for (const char* at = dot + 1; *at != '\0' && *at != '@'; ++at) {
    if (*at != '-') {
      charset +=
          static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
    }
  }
  return charset == "utf8";
}

}  // namespace zoltea
