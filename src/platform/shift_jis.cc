/*
 * Converts text between Shift_JIS and UTF-8 through one table that both directions share. Decoding
 * indexes it by lead and trail byte, while encoding looks code points up in a map built from the
 * same table in reverse on first use. The decoder's only state is one waiting lead byte, so text
 * may arrive in pieces, but finish must follow the last piece or a waiting lead is lost. The
 * converting sink puts that decoder in front of another sink and calls finish when it closes. The
 * locale check stands apart and only parses names.
 */
#include "platform/shift_jis.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zoltea {

namespace {

// Trail bytes run from 0x40 to 0xFC, which makes 189 columns.
constexpr int TRAILS = 0xFD - 0x40;

// Rows 0-30 are leads 0x81-0x9F and rows 31-59 are leads 0xE0-0xFC. A zero cell means that the
// pair has no character.
constexpr std::uint16_t SHIFT_JIS_DOUBLE_BYTE[60][TRAILS] = {
#include "platform/shift_jis_table.inc"
};

constexpr char32_t REPLACEMENT = 0xFFFD;

bool is_lead(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The lead must already have passed is_lead, since the row is not checked here: 0x9F gives row 30
// and 0xE0 gives row 31. The answer 0 means no character.
char32_t double_byte(unsigned lead, unsigned trail) {
  if (trail < 0x40 || trail >= 0xFD) return 0;
  const unsigned row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
  return SHIFT_JIS_DOUBLE_BYTE[row][trail - 0x40];
}

// Three bytes are the longest form needed, because callers pass 16-bit table entries, half-width
// katakana or U+FFFD. U+FF61 comes out as EF BD A1.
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

// The code points of a UTF-8 text, or nothing when it is not UTF-8.
std::optional<std::vector<char32_t>> code_points(std::string_view utf8) {
  std::vector<char32_t> points;
  for (std::size_t at = 0; at < utf8.size();) {
    const unsigned byte = static_cast<unsigned char>(utf8[at]);
    const int length = byte < 0x80           ? 1
                       : (byte >> 5) == 0x6  ? 2
                       : (byte >> 4) == 0xE  ? 3
                       : (byte >> 3) == 0x1E ? 4
                                             : 0;
    // The length test comes before the loop below, which reads up to length - 1 bytes further on.
    if (length == 0 || at + length > utf8.size()) return std::nullopt;
    // The mask keeps the lead's payload bits: for length 3, 0x7F >> 3 is 0x0F.
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    for (int next = 1; next < length; ++next) {
      const unsigned continuation = static_cast<unsigned char>(utf8[at + next]);
      if ((continuation >> 6) != 0x2) return std::nullopt;
      point = (point << 6) | (continuation & 0x3F);
    }
    points.push_back(point);
    at += static_cast<std::size_t>(length);
  }
  return points;
}

// Code point to its first Shift_JIS pair, lead * 256 + trail.
const std::unordered_map<char32_t, unsigned>& double_bytes_by_point() {
  static const std::unordered_map<char32_t, unsigned> by_point = [] {
    std::unordered_map<char32_t, unsigned> map;
    for (unsigned row = 0; row < 60; ++row) {
      // This must stay the inverse of the row computation in double_byte.
      const unsigned lead = row < 31 ? 0x81 + row : 0xE0 + row - 31;
      for (unsigned trail = 0x40; trail < 0xFD; ++trail) {
        const char32_t point = SHIFT_JIS_DOUBLE_BYTE[row][trail - 0x40];
        // try_emplace leaves an existing entry alone, so with rows and trails ascending the lowest
        // pair wins.
        if (point != 0) map.try_emplace(point, lead * 256 + trail);
      }
    }
    return map;
  }();
  return by_point;
}

}  // namespace

std::string shift_jis_from_utf8(std::string_view utf8) {
  const std::optional<std::vector<char32_t>> points = code_points(utf8);
  if (!points) return std::string(utf8);
  std::string shift_jis;
  for (char32_t point : *points) {
    if (point < 0x80) {
      shift_jis += static_cast<char>(point);
    } else if (point >= 0xFF61 && point <= 0xFF9F) {
      // U+FF61-U+FF9F map in order onto the single bytes 0xA1-0xDF.
      shift_jis += static_cast<char>(0xA1 + (point - 0xFF61));
    } else if (const auto found = double_bytes_by_point().find(point);
               found != double_bytes_by_point().end()) {
      shift_jis += static_cast<char>(found->second >> 8);
      shift_jis += static_cast<char>(found->second & 0xFF);
    } else {
      shift_jis += '?';
    }
  }
  return shift_jis;
}

void ShiftJisDecoder::decode(std::string_view bytes, std::string& utf8) {
  for (const char signed_byte : bytes) {
    const unsigned byte = static_cast<unsigned char>(signed_byte);
    if (pending_lead_ >= 0) {
      const char32_t point =
          double_byte(static_cast<unsigned>(pending_lead_), byte);
      // Cleared before the result is tested, so that a byte that fails as a trail can become the
      // next lead. For 0x81 0x20 the output is U+FFFD and then a space.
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
      // Reached by 0x80, 0xA0 and 0xFD-0xFF, which neither stand alone nor lead a pair.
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

// A lead byte that ends this write stays in the decoder, so the target may receive fewer
// characters than were written, or none until the next call.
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
  // The target is closed even when the last write failed, and the write's error takes precedence.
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
  // Dropping hyphens and folding case makes "UTF-8" and "utf8" compare equal.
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
