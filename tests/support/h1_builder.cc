/*
 * Builds a fixed-width record from a line of spaces, writing each field at its byte position
 * counted from 1. The totals are summed from the same stakes that fill the pools, so the two
 * agree.
 */
#include "support/h1_builder.h"

#include <cstdio>

namespace zoltea::testing {

namespace {

void put_at(std::string& line, std::size_t position, const std::string& text) {
  // Overwrites as many bytes as the text has, so later fields keep their places.
  line.replace(position - 1, text.size(), text);
}

std::string digits(long long value, int width) {
  char text[32];
  // Pads with zeros but does not cut: a value wider than `width` would run into the next field.
  std::snprintf(text, sizeof text, "%0*lld", width, value);
  return text;
}

void put_pool(std::string& line, std::size_t block,
              const std::vector<long long>& stakes) {
  // An entry takes 2 + 11 + 2 = 15 bytes, so in the block at 84 horse 2 starts at 99.
  for (std::size_t at = 0; at < stakes.size(); ++at) {
    put_at(line, block + 15 * at,
           digits(static_cast<long long>(at) + 1, 2) + digits(stakes[at], 11) +
               digits(0, 2));
  }
}

long long sum(const std::vector<long long>& stakes) {
  long long total = 0;
  for (long long stake : stakes) total += stake;
  return total;
}

}  // namespace

std::string h1_record(const H1Spec& spec) {
  std::string line(spec.whole ? 28953 : 28876, ' ');
  put_at(line, 1, "H1520110502" + spec.key);
  const std::string runners =
      digits(static_cast<long long>(spec.win.size()), 2);
  put_at(line, 28, runners + runners + "7777777" + "3");
  put_at(line, 40, std::string(44, '0'));
  // Set after the zeros, which would wipe it; horse 1 is at 40.
  for (int horse : spec.refunded_horses) put_at(line, 39 + horse, "1");
  put_pool(line, 84, spec.win);
  put_pool(line, 504, spec.place);
  put_at(line, 28800,
         digits(sum(spec.win), 11) + digits(sum(spec.place), 11) +
             std::string(55, '0'));
  if (spec.whole) {
    put_at(line, 28877,
           digits(spec.win_refunded, 11) + digits(spec.place_refunded, 11) +
               std::string(55, '0'));
  }
  return line;
}

}  // namespace zoltea::testing
