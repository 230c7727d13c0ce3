// The normal distribution function and the program's random-number stream:
// the minimal standard generator x <- 16807 x mod (2^31 - 1), each uniform
// number x / (2^31 - 1), and normal numbers by the inverse normal
// distribution function of one uniform number each.
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "numlib/numlib.hpp"
#include "runtime/clock.hpp"

namespace numlib {
namespace {

constexpr std::int64_t kModulus = 2147483647;  // 2^31 - 1
constexpr std::int64_t kMultiplier = 16807;

// The one stream of the program; 0 means not yet seeded.
struct Stream {
  std::int64_t x = 0;
};
Stream stream;

// Seed from the local time of day in hundredths of a second: 1 .. 8640000.
std::int64_t seed_from_clock() {
  const rt::LocalDateTime t = rt::local_now();
  const std::int64_t hundredths =
      ((static_cast<std::int64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
  return hundredths % (kModulus - 1) + 1;
}

double next_uniform() {
  if (stream.x == 0) stream.x = seed_from_clock();
  stream.x = (kMultiplier * stream.x) % kModulus;
  return static_cast<double>(stream.x) / 2147483647.0;
}

void check_count(std::string_view operation, int n) {
  if (n < 1) {
    report(Severity::Terminal, operation,
           "NR = " + std::to_string(n) + ": the count NR must be at least 1.");
  }
}

}  // namespace

double DNORDF(double x) {
  // Phi(x) = erfc(-x / sqrt 2) / 2, accurate in both tails.
  return 0.5 * std::erfc(-x / std::numbers::sqrt2);
}

void DRNUN(int n, double* r) {
  check_count("DRNUN", n);
  for (int i = 0; i < n; ++i) r[i] = next_uniform();
}

void DRNNOR(int n, double* r) {
  check_count("DRNNOR", n);
  const boost::math::normal_distribution<double> standard_normal;
  // Every uniform number lies strictly inside (0, 1), where the quantile is finite.
  for (int i = 0; i < n; ++i) r[i] = boost::math::quantile(standard_normal, next_uniform());
}

void set_seed_for_testing(std::int32_t seed) {
  // 0 returns the stream to its state at the start of a run (seeded from the
  // clock at the next draw); other values are taken modulo 2^31 - 1.
  std::int64_t x = static_cast<std::int64_t>(seed) % kModulus;
  if (x < 0) x += kModulus;
  stream.x = x;
}

std::int32_t current_seed_for_testing() { return static_cast<std::int32_t>(stream.x); }

}  // namespace numlib
