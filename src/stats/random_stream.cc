#include "stats/random_stream.h"

#include <bit>

namespace zoltea {

namespace {

constexpr std::uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15;

// splitmix64's output function (Steele, Lea and Flood 2014): a bijection
// of 64-bit words that scatters every input bit over the output.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

}  // namespace

RandomStream random_stream(std::uint64_t seed, std::uint64_t index) {
  // One splitmix64 sequence a stream, started where seed and index lead; mix
  // is a bijection, so for one seed no two indices start at the same place.
  std::uint64_t at = mix(seed ^ mix(index + GOLDEN_GAMMA));
  RandomStream stream;
  for (std::uint64_t& word : stream.state) {
    at += GOLDEN_GAMMA;
    word = mix(at);
  }
  return stream;
}

std::uint64_t next_bits(RandomStream& stream) {
  std::uint64_t* s = stream.state;
  const std::uint64_t result = std::rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = std::rotl(s[3], 45);
  return result;
}

namespace {

// Lemire's method on 32-bit words from `next_word`.
template <typename NextWord>
std::uint32_t below(std::uint32_t bound, NextWord next_word) {
  std::uint64_t product = static_cast<std::uint64_t>(next_word()) *
                          static_cast<std::uint64_t>(bound);
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    // 2^32 mod bound: the products whose low half falls below it are the
    // surplus that would favour the small results.
    const std::uint32_t surplus = (0u - bound) % bound;
    while (low < surplus) {
      product = static_cast<std::uint64_t>(next_word()) *
                static_cast<std::uint64_t>(bound);
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace

std::uint32_t draw_below(RandomStream& stream, std::uint32_t bound) {
  return below(bound, [&]() {
    return static_cast<std::uint32_t>(next_bits(stream) >> 32);
  });
}

void draw_many_below(RandomStream& stream, std::uint32_t bound,
                     std::span<std::uint32_t> out) {
  std::uint64_t bits = 0;
  bool low_half_left = false;
  const auto next_word = [&]() {
    if (low_half_left) {
      low_half_left = false;
      return static_cast<std::uint32_t>(bits);
    }
    bits = next_bits(stream);
    low_half_left = true;
    return static_cast<std::uint32_t>(bits >> 32);
  };
  for (std::uint32_t& value : out) value = below(bound, next_word);
}

double draw_unit(RandomStream& stream) {
  return static_cast<double>(next_bits(stream) >> 11) * 0x1.0p-53;
}

}  // namespace zoltea
