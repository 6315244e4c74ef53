// Writes a large, plausible odds file for benchmarks: races of 8 to 18
// runners with win and place odds drawn from a fixed seed, so every run of
// the generator writes the same bytes on every platform.
//
// Usage: make_odds OUTPUT SIZE_IN_MIB [RACES]
//   With RACES, writes that many races whatever the size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// splitmix64: a small generator whose output is fixed by its seed alone.
struct Random {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double unit() {
    return static_cast<double>(next() >> 11) / 9007199254740992.0;
  }
  int below(int bound) {
    return static_cast<int>(next() % static_cast<std::uint64_t>(bound));
  }
};

const char* const COURSES[] = {"\x8E\x44\x96\x79", "\x94\x9F\x8A\xD9",
                               "\x95\x9F\x93\x87", "\x90\x56\x8A\x83",
                               "\x92\x86\x8E\x52", "\x93\x8C\x8B\x9E",
                               "\x92\x86\x8B\x9E", "\x8B\x9E\x93\x73",
                               "\x8D\xE3\x90\x5F", "\x8F\xAC\x91\x71"};

// Odds in tenths as "%5.1f" would write them (blank for none).
void put_tenths(std::string& line, std::size_t offset, int tenths) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d.%d", tenths / 10, tenths % 10);
  line.replace(offset, 5, text);
}

struct Runner {
  int win_tenths;
  int place_tenths;
};

std::string race(Random& random, int index) {
  const int runners = 8 + random.below(11);
  Runner field[18];
  double weights[18];
  double total = 0.0;
  for (int i = 0; i < runners; ++i) {
    const double u = random.unit();
    weights[i] = u * u * u + 0.004;
    total += weights[i];
  }
  for (int i = 0; i < runners; ++i) {
    const double chance = weights[i] / total;
    int win = static_cast<int>(8.0 / chance);
    if (win < 11) win = 11;
    if (win > 9999) win = 9999;
    const double spread = 1.2 + 7.0 * random.unit();
    int place = 10 + static_cast<int>((win - 10) / spread);
    if (place > win) place = win;
    field[i] = {win, place};
  }

  char header[64];
  std::snprintf(header, sizeof header,
                "\x91\xE6%d\x89\xF1%s%d\x93\xFA %2dR\r\n", 1 + index / 2400 % 6,
                COURSES[index / 12 % 10], 1 + index / 120 % 12, 1 + index % 12);
  std::string out = header;
  // "2026年12月20日(日) 15:25発走  確定オッズ", a blank line, the column
  // headings
  out +=
      "2026"
      "\x94\x4E"
      "12"
      "\x8C\x8E"
      "20"
      "\x93\xFA"
      "("
      "\x93\xFA"
      ") 15:25"
      "\x94\xAD\x91\x96"
      "  "
      "\x8A\x6D\x92\xE8\x83\x49\x83\x62\x83\x59"
      "\r\n\r\n";
  out +=
      "  \x98\x67\x98\x41                              \x94\x6E  "
      "\x92\x50\x8F\x9F"
      "         \x95\xA1\x8F\x9F\r\n";
  out += std::string(78, '-') + "\r\n";
  for (int line_number = 0; line_number < 10; ++line_number) {
    std::string line(78, ' ');
    for (int column = 0; column < 4; ++column) {
      put_tenths(line, 2 + 8 * static_cast<std::size_t>(column),
                 30 + random.below(9970));
    }
    if (line_number < 9) {
      for (int side = 0; side < 2; ++side) {
        const int horse = line_number + 9 * side;
        if (horse >= runners) continue;
        const std::size_t shift = 23 * static_cast<std::size_t>(side);
        char number[8];
        std::snprintf(number, sizeof number, "%2d", horse + 1);
        line.replace(34 + shift, 2, number);
        put_tenths(line, 37 + shift, field[horse].win_tenths);
        put_tenths(line, 50 + shift, field[horse].place_tenths);
      }
    }
    out += line + "\r\n";
  }
  out += "\r\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: make_odds OUTPUT SIZE_IN_MIB [RACES]\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wbx");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const long long size = std::atoll(argv[2]) * 1024 * 1024;
  const long long races = argc == 4 ? std::atoll(argv[3]) : -1;
  Random random{20261220};
  long long written = 0;
  for (long long index = 0; races >= 0 ? index < races : written < size;
       ++index) {
    const std::string text = race(random, static_cast<int>(index % 1000000));
    std::fwrite(text.data(), 1, text.size(), out);
    written += static_cast<long long>(text.size());
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
