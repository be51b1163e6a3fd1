// Date/time axes (see DateTimeScale.h).
#include "graph/engine/scale/DateTimeScale.h"

#include <cmath>
#include <cstring>

#include "interp/ParsedCommand.h"
#include "worksheet/DateTimeEntry.h"

// Keeps one shared descriptor per axis and builds date/time scales from it. GSCALEDT works in unit
// counts and turns only the two scale ends into date/time values, leaving ticks and step as
// counts, so the descriptor must be set before it runs.
DateTimeAxes& mDateTimeAxes() {
  static DateTimeAxes axes;
  return axes;
}

DateTimeAxis& mDateTimeAxis(INT4 axis) { return axis == 1 ? mDateTimeAxes().x : mDateTimeAxes().y; }


double mDateTimeAxisValue(const DateTimeAxis& axis, double count) {
  double value = 0.0;
  mTimeAddUnitsDefault(&count, &axis.unit, &axis.origin, &value);
  return value;
}

bool mGraphCommandIs(std::string_view word) {
  const auto& main = mParsedCommand().MainCommandWord;
  return word.size() == main.size() && std::memcmp(main.data(), word.data(), main.size()) == 0;
}

ScaleResult GSCALEDT(const ScaleInputs& in, INT4 xAxis) {
  ScaleInputs inputs = in;
  if (mGraphCommandIs("HIST") && inputs.nmin < 5) {
    inputs.nmin = 5;
    if (inputs.nmax < inputs.nmin) inputs.nmax = inputs.nmin;
  }
  ScaleResult r = GSCALE(inputs);
  // Steps of whole units, at least one.
  r.step = r.step > 1.0 ? std::round(r.step) : 1.0;
  r.tmin = in.dmin;
  // Moves the end about one unit outward and cuts it to a whole number: 2.3 gives 1, and 0 gives
  // -1.
  r.smin = r.smin - 1.0 >= 0.0 ? std::trunc(r.smin - 0.5) : std::trunc(r.smin - 1.5);
  if (r.ticks > in.dmax + 1.0) r.step = 1.0;
  r.tmax = (r.ticks - 1) * r.step;
  // Rounding the step down can leave the last tick short: 5 ticks of step 2 end at 8, so a maximum
  // of 11 makes the step 3 and the last tick 12.
  if (r.tmax < in.dmax) {
    r.step += 1.0;
    r.tmax = (r.ticks - 1) * r.step;
  }
  if (r.tmax <= r.smax)
    r.smax = r.smax + 1.0 >= 0.0 ? std::trunc(r.smax + 1.5) : std::trunc(r.smax + 0.5);
  else
    r.smax = r.tmax + 1.0;
  const DateTimeAxis& axis = mDateTimeAxis(xAxis == 1 ? 1 : 2);
  r.smin = mDateTimeAxisValue(axis, r.smin);
  r.smax = mDateTimeAxisValue(axis, r.smax);
  return r;
}
