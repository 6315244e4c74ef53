// The bets that a report's race stands for, and how each came out. Every
// pick is a bet of the run's stake: each of the three win/place numbers one
// bet of each pick kind, each distinct pair of the pair lines one bet of
// each kind that it is bought as (pair_bet_types). A combination listed
// twice is bought once. The buying rules may keep only some kinds, or the
// bets of some marks.
#pragma once

#include <array>

#include "base/enum_table.h"
#include "settlement/bet_kinds.h"
#include "settlement/report_reader.h"
#include "settlement/selection.h"
#include "text/japanese_word.h"
#include "text/marks.h"

namespace zoltea {

inline constexpr int BET_STAKE = 100;
inline constexpr int MOST_STAKE = 1000000;

// --stake: yen a bet, a multiple of 100 up to MOST_STAKE; true, leaving
// `stake` as it is, for none (null). False for any other text.
bool stake_named(const char* text, int& stake);

enum class BetResult { hit, miss, refund, special, not_sold };
inline constexpr int BET_RESULT_COUNT = 5;

struct ResultWords {
  BetResult result;
  JapaneseWord name;
  std::string_view csv;         // the CSV's word
  std::string_view page_class;  // the class of its cell on the page
};

// Index: BetResult. The report's half-width ﾊｽﾞﾚ is ハズレ on the page.
inline constexpr ResultWords BET_RESULT_WORDS[BET_RESULT_COUNT] = {
    {BetResult::hit, {"的中", "\x93\x49\x92\x86"}, "hit", "hit"},
    {BetResult::miss, {"ハズレ", "\xCA\xBD\xDE\xDA"}, "miss", "miss"},
    {BetResult::refund, {"返還", "\x95\xD4\x8A\xD2"}, "refund", "refund"},
    {BetResult::special, {"特払", "\x93\xC1\x95\xA5"}, "special", "special"},
    {BetResult::not_sold,
     {"発売なし", "\x94\xAD\x94\x84\x82\xC8\x82\xB5"},
     "not_sold",
     "not-sold"},
};

static_assert(rows_in_enum_order(BET_RESULT_WORDS, &ResultWords::result),
              "BET_RESULT_WORDS is indexed by BetResult");

constexpr const ResultWords& words_of(BetResult result) {
  return BET_RESULT_WORDS[static_cast<int>(result)];
}

// A pair of horses bought in place of a bracket quinella that a small field
// does not sell: its note after the bet, and what its CSV adds to the bet
// type's word.
inline constexpr JapaneseWord IN_PLACE_OF_BRACKET_NOTE = {
    " (枠連の代わり)", " (\x98g\x98\x41\x82\xCC\x91\xE3\x82\xED\x82\xE8)"};
inline constexpr std::string_view IN_PLACE_OF_BRACKET_CSV =
    "_in_place_of_bracket_quinella";

// How refunded bets (返還: a refunded horse or bracket, the same-bracket
// refund, 不成立) count in the figures: left out of the stake, the return,
// the bets and the hit rate and counted apart, as bettors count them, or
// counted as bets that returned their stake.
enum class RefundRule { leave_out, count };

// --refunds: "leave-out" or "count"; true, leaving `rule` as it is, for none
// (null). False for any other word.
bool refund_rule_named(const char* word, RefundRule& rule);

// The marks whose bets are bought, by mark number 1-3 (◎ ○ ▲).
using MarkSet = std::array<bool, 4>;
inline constexpr MarkSet ALL_MARKS = {false, true, true, true};

// --marks: the marks as ◎○▲ or 1,2,3 (in any order, commas between them or
// not); true, leaving `marks` as they are, for none (null). False for any
// other text.
bool marks_named(const char* text, MarkSet& marks);

// The marks' numbers, `separator` between them ("1,2,3" for ","), and the
// marks themselves ("◎○▲", UTF-8): what --marks takes, as the usages and
// the messages list it.
std::string mark_numbers(std::string_view separator);
std::string mark_symbols();

// --buy: a comma list of the bet types' CSV words; true, leaving `types` as
// they are, for none (null). False for any other text.
bool bet_types_named(const char* text, BetTypes& types);

// Which of a race's bets are bought.
struct BuyingRules {
  SmallFieldPairs small_fields = SmallFieldPairs::quinella;
  PairsAs pairs_as = PairsAs::quinella;
  BetTypes types = BetTypes::all();  // --buy
  MarkSet marks = ALL_MARKS;         // --marks
};

struct Bet {
  BetType type;
  Selection selection;
  int stake;       // the stake of a bet, or 0 when the type was not sold
  long long paid;  // what the bet returned, stake included
  BetResult result;
  // 1, 2, 3 for ◎ ○ ▲: the pick of a win or place bet, or the pass of the
  // pair lines that first listed a pair (the pick it pairs).
  int mark;
  // A pair of horses bought on a small field's 【枠連】 pair.
  bool in_place_of_bracket = false;
  // Counted in the figures; a refund that the refund rule leaves out is not.
  bool counted = true;
};

// Each pick once a pick kind, and each pair once a pair kind.
inline constexpr int MOST_BETS = [] {
  int most = 0;
  for (const BetKind& kind : BET_KINDS)
    most += kind.selection == SelectionForm::horse ? PICKS : REPORT_MAX_PAIRS;
  return most;
}();

struct RaceBets {
  Bet bets[MOST_BETS];
  int count;
  int folded;  // bets listed more than once, bought once
};

// The types whose figures the outputs show for a run bought by `rules`:
// those it may buy, and the bracket quinella of a small field where it is
// not bought on the horses.
BetTypes types_bought(const BuyingRules& rules);

// The bets that a pair of the race's pair lines is bought as, whatever the
// types and marks the rules keep: each type and its selection.
struct PairBets {
  int count = 0;
  BetType types[2];
  Selection selections[2];
};
// False when the pair names a horse that the race's table does not hold
// where its brackets are needed.
bool pair_bets_of(const ReportRace& race, const ReportPair& pair,
                  const BuyingRules& rules, PairBets& bets);

// The bets of a race, not yet settled. False when a pair names a horse that
// the race's table does not hold where its brackets are needed.
bool bets_of(const ReportRace& race, RaceBets& bets,
             const BuyingRules& rules = {});

}  // namespace zoltea
