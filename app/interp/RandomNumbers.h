// The uniform random-number generator every random-data and sampling command draws
// from, the base its seeds are set from, and the clock.
//
// The generator combines three multiplicative congruential generators (multipliers
// 157, 146, 142; moduli 32363, 31727, 31657) by summing their fractions. Its state,
// the three seeds, is in the record RandomState; a base is the mixed-radix
// number ((s1 - 1) x 31726 + (s2 - 1)) x 31656 + (s3 - 1), from 0 up to but not
// including 32501747400672.
#pragma once
#include "qvxtypes.h"

// The generator's three seeds (1..32362, 1..31726, 1..31656 after SETBASE) and the
// clock number of the last session reset, modulo 1000000.
struct RandomState {
  INT4 RandomSeeds[3] = {1, 1, 1};
  INT4 ClockBase = 0;
};
RandomState& mRandomState();

// The next uniform number in [0, 1). The argument is not read.
double URAND(const INT4& unused);
// Sets the seeds from the base: |base| reduced modulo 32501747400672, its integer
// part split into the three seeds.
void SETBASE(const double& base);
// The base of the current seeds.
void GETBASE(double& base);
// The time of day (hours, minutes, seconds, hundredths) as the number
// ((h x 60 + m) x 60 + s) x 100 + hundredths with its seven lowest digits reversed.
void CLOCKSEED(INT4& number);
// Today's date from the system clock.
void DATEYMD(INT4& month, INT4& day, INT4& year);

// The clock that CLOCKSEED reads: the default reads the system's local time; tests
// install a clock of their own (see qvxservice.h).
class TimeOfDayClock {
 public:
  virtual ~TimeOfDayClock() = default;
  // The time of day: hours, minutes, seconds and hundredths.
  virtual void timeOfDay(INT4& hours, INT4& minutes, INT4& seconds, INT4& hundredths);
};
TimeOfDayClock& mTimeOfDayClock();
void mSetTimeOfDayClock(TimeOfDayClock* clock);  // nullptr restores the system clock
