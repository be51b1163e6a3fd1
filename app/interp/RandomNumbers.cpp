// The uniform random-number generator and the clock (see RandomNumbers.h).
#include "interp/RandomNumbers.h"

#include <windows.h>

#include <cmath>
#include <cstdint>

#include "qvxservice.h"

namespace {

constinit ServiceSlot<TimeOfDayClock> g_clock;

constexpr INT4 kModulus1 = 32363, kModulus2 = 31727, kModulus3 = 31657;
constexpr INT4 kMultiplier1 = 157, kMultiplier2 = 146, kMultiplier3 = 142;
constexpr std::int64_t kRadix3 = 31656;            // seed 3 takes 1..31656
constexpr std::int64_t kRadix2 = 31726;            // seed 2 takes 1..31726
constexpr double kBaseLimit = 32501747400672.0;    // 31656 x 31726 x 32362

}  // namespace

RandomState& mRandomState() {
  static RandomState random;
  return random;
}

void TimeOfDayClock::timeOfDay(INT4& hours, INT4& minutes, INT4& seconds, INT4& hundredths) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  hours = now.wHour;
  minutes = now.wMinute;
  seconds = now.wSecond;
  hundredths = now.wMilliseconds / 10;
}

TimeOfDayClock& mTimeOfDayClock() { return g_clock.get(); }
void mSetTimeOfDayClock(TimeOfDayClock* clock) { g_clock.install(clock); }

// The three fractions are added in double precision in this order, so that a base
// gives the same stream on every machine. The sum lies in [0, 3), where its
// fractional part sum - floor(sum) is exact (the remainder on division by 1).
double URAND(const INT4&) {
  INT4* s = mRandomState().RandomSeeds;
  s[0] = (kMultiplier1 * s[0]) % kModulus1;
  s[1] = (kMultiplier2 * s[1]) % kModulus2;
  s[2] = (kMultiplier3 * s[2]) % kModulus3;
  constexpr double r1 = 1.0 / kModulus1, r2 = 1.0 / kModulus2, r3 = 1.0 / kModulus3;
  double u = s[1] * r2 + s[2] * r3;
  u += s[0] * r1;
  return u - std::floor(u);
}

// The seeds are split off the base's integer part in exact integer arithmetic: a
// product with rounded reciprocals truncates exact multiples of 31656 one too low
// and leaves the third seed at 31657, where its generator would give 0 for ever.
void SETBASE(const double& base) {
  double y = std::fmod(std::fabs(base), kBaseLimit);
  if (!std::isfinite(y)) y = 0.0;
  const auto whole = static_cast<std::int64_t>(y);
  const std::int64_t s1 = whole / (kRadix3 * kRadix2);
  const std::int64_t r = whole - s1 * kRadix3 * kRadix2;
  const std::int64_t s2 = r / kRadix3;
  const std::int64_t s3 = r - s2 * kRadix3;
  INT4* s = mRandomState().RandomSeeds;
  s[0] = static_cast<INT4>(s1 + 1);
  s[1] = static_cast<INT4>(s2 + 1);
  s[2] = static_cast<INT4>(s3 + 1);
}

void GETBASE(double& base) {
  const INT4* s = mRandomState().RandomSeeds;
  base = (static_cast<double>(s[0] - 1) * static_cast<double>(kRadix2) + (s[1] - 1)) * static_cast<double>(kRadix3) +
         (s[2] - 1);
}

void CLOCKSEED(INT4& number) {
  INT4 hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  mTimeOfDayClock().timeOfDay(hours, minutes, seconds, hundredths);
  INT4 t = ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
  number = 0;
  for (INT4 digit = 0; digit < 7; ++digit) {
    number = number * 10 + t % 10;
    t /= 10;
  }
}

void DATEYMD(INT4& month, INT4& day, INT4& year) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  month = now.wMonth;
  day = now.wDay;
  year = now.wYear;
}

