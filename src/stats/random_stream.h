// The random numbers of the statistics: a generator of our own, so that one
// seed gives the same numbers on every platform, with every standard library
// and at any number of threads. The bits are xoshiro256** (Blackman and
// Vigna 2021, "Scrambled linear pseudorandom number generators"), its state
// filled by splitmix64; every resample draws from a stream of its own, made
// from the seed and the resample's index, so no answer depends on which
// thread drew it or when.
#pragma once

#include <cstdint>
#include <span>

namespace zoltea {

struct RandomStream {
  std::uint64_t state[4];
};

// Stream `index` of `seed`: distinct indices give unrelated streams.
RandomStream random_stream(std::uint64_t seed, std::uint64_t index);

// The next 64 random bits.
std::uint64_t next_bits(RandomStream& stream);

// A whole number in [0, bound), each equally likely: Lemire's multiply and
// shift with its rejection step (Lemire 2019, "Fast random integer
// generation in an interval"), on the upper 32 bits of each draw.
// REQUIRES: bound > 0.
std::uint32_t draw_below(RandomStream& stream, std::uint32_t bound);

// out.size() whole numbers in [0, bound), each equally likely, as
// draw_below makes them but from both halves of each draw of bits (the
// upper half first): half the draws for the bootstrap's many days.
// REQUIRES: bound > 0.
void draw_many_below(RandomStream& stream, std::uint32_t bound,
                     std::span<std::uint32_t> out);

// A number in [0, 1) on the grid of 2^-53.
double draw_unit(RandomStream& stream);

}  // namespace zoltea
