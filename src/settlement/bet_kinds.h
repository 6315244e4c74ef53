// The kinds of bet that a report's picks are bought as, in one table: each
// kind's words in every form the family writes it in, what it is bought on,
// where its payouts stand in a JV-Data HR record, what its 特払 pays, and its
// colour on the pages. Everything that lists, reads, settles or shows bets
// takes the kinds from this table; a new kind is a row here and its settle
// rule.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/enum_table.h"
#include "text/japanese_word.h"

namespace zoltea {

// In the order every output lists the kinds.
enum class BetType : std::uint8_t {
  win,
  place,
  quinella,
  bracket_quinella,
  wide
};
inline constexpr int BET_TYPE_COUNT = 5;

// What a bet of a kind is bought on.
enum class SelectionForm {
  horse,         // a pick of the win/place line
  horse_pair,    // a pair of the pair lines, as horse numbers
  bracket_pair,  // a pair of the pair lines, as the brackets of its horses
};

// A kind's block of paying entries in an HR record: its 1-based position,
// the entries it holds, and each entry's widths (a number of the selection,
// the payout, the popularity). Its 不成立, 特払 and 返還 flags stand at
// HR_FLAG_POSITIONS plus `flag`.
struct HrBlock {
  std::size_t position;
  int entries;
  std::size_t number_width;
  std::size_t payout_width;
  std::size_t popularity_width;
  int flag;
};

struct BetKind {
  BetType type;
  JapaneseWord name;
  std::string_view csv;  // the CSV's word
  SelectionForm selection;
  HrBlock hr;
  long long special_payout;  // per 100 yen, where 特払 carries no amount
  std::string_view colour;   // its lines and swatches on the pages
};

// clang-format off
inline constexpr BetKind BET_KINDS[BET_TYPE_COUNT] = {
    {BetType::win, {"単勝", "\x92\x50\x8F\x9F"}, "win",
     SelectionForm::horse, {103, 3, 2, 9, 2, 0}, 80, "#2f6fb5"},
    {BetType::place, {"複勝", "\x95\xA1\x8F\x9F"}, "place",
     SelectionForm::horse, {142, 5, 2, 9, 2, 1}, 80, "#e08a1e"},
    {BetType::quinella, {"馬連", "\x94\x6E\x98\x41"}, "quinella",
     SelectionForm::horse_pair, {246, 3, 2, 9, 3, 3}, 70, "#1e7b34"},
    {BetType::bracket_quinella, {"枠連", "\x98\x67\x98\x41"}, "bracket_quinella",
     SelectionForm::bracket_pair, {207, 3, 1, 9, 2, 2}, 70, "#6a4c93"},
    {BetType::wide, {"ワイド", "\x83\x8F\x83\x43\x83\x68"}, "wide",
     SelectionForm::horse_pair, {294, 7, 2, 9, 3, 4}, 70, "#0f8b8d"},
};
// clang-format on

static_assert(rows_in_enum_order(BET_KINDS, &BetKind::type),
              "BET_KINDS is indexed by BetType");

// Every type, in the outputs' order, for range-for.
inline constexpr std::array<BetType, BET_TYPE_COUNT> BET_TYPES = [] {
  std::array<BetType, BET_TYPE_COUNT> types{};
  for (int at = 0; at < BET_TYPE_COUNT; ++at)
    types[at] = static_cast<BetType>(at);
  return types;
}();

constexpr int type_index(BetType type) { return static_cast<int>(type); }
constexpr const BetKind& kind_of(BetType type) {
  return BET_KINDS[type_index(type)];
}
// Bought on a pick of the win/place line, not on a pair.
constexpr bool is_pick_bet(BetType type) {
  return kind_of(type).selection == SelectionForm::horse;
}

// The flags of the kinds in an HR record: 不成立, 特払, 返還, each a byte a
// kind from these positions on.
inline constexpr std::size_t HR_FLAG_POSITIONS[] = {32, 41, 50};
// The most entries of any kind's block.
inline constexpr int HR_MOST_ENTRIES = [] {
  int most = 0;
  for (const BetKind& kind : BET_KINDS)
    most = kind.hr.entries > most ? kind.hr.entries : most;
  return most;
}();

// A set of bet types.
class BetTypes {
 public:
  static constexpr BetTypes all() {
    return BetTypes((1u << BET_TYPE_COUNT) - 1);
  }
  constexpr BetTypes() = default;
  constexpr bool has(BetType type) const {
    return (bits_ >> type_index(type) & 1u) != 0;
  }
  constexpr void add(BetType type) { bits_ |= 1u << type_index(type); }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool operator==(const BetTypes&) const = default;

 private:
  constexpr explicit BetTypes(unsigned bits) : bits_(bits) {}
  unsigned bits_ = 0;
};
static_assert(BET_TYPE_COUNT <= 32, "BetTypes holds a bit a type");

// The type whose CSV word is `word`; false for none.
bool bet_type_named(std::string_view word, BetType& type);

// Every type's CSV word, in the outputs' order, `separator` between them:
// the list that the usages and the messages give of the types.
std::string bet_type_words(std::string_view separator);

// What becomes of the 【枠連】 pairs of a field of eight or fewer, where
// every horse has a bracket of its own and JRA sells no bracket quinella.
enum class SmallFieldPairs {
  quinella,  // bought as the quinella on the same two horses, which is sold
  not_sold,  // bracket quinellas, which the results show as not sold
};

// --small-field-pairs: "quinella" or "not-sold"; true, leaving `pairs` as
// it is, for none (null). False for any other word.
bool small_field_pairs_named(const char* word, SmallFieldPairs& pairs);

// What the pairs of horses are bought as (--pairs-as).
enum class PairsAs { quinella, wide, both };

// --pairs-as: "quinella", "wide" or "both"; true, leaving `pairs` as it is,
// for none (null). False for any other word.
bool pairs_as_named(const char* word, PairsAs& pairs);

// The types that a pair of the pair lines is bought as in a field of
// `runners`: the bracket quinella of a small field, whose pairs the report
// labels 【枠連】, where `small_fields` keeps it; else the pair of horses as
// `pairs_as` says.
BetTypes pair_bet_types(int runners, SmallFieldPairs small_fields,
                        PairsAs pairs_as);

// A pair of a small field's 【枠連】 line bought on its two horses.
bool pair_in_place_of_bracket(int runners, SmallFieldPairs small_fields);

}  // namespace zoltea
