// The values of a one-column entry and the arithmetic of its patterns: appending,
// expanding a closed group and the steps of a thru range (see SetValueSyntax.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "datacmd/SetValueSyntax.h"

namespace {
// Values held now, entry and open group together.
int64_t Held() {
  const SetValueStore& s = mSetValueStore();
  return static_cast<int64_t>(s.values.size()) + static_cast<int64_t>(s.group.size());
}
}  // namespace

SetValueStore& mSetValueStore() {
  static SetValueStore store;
  return store;
}

bool mSetAppendValue(double value, bool inGroup) {
  SetValueStore& s = mSetValueStore();
  if (Held() + 1 > s.room) return false;
  (inGroup ? s.group : s.values).push_back(value);
  return true;
}

bool mSetRoomFor(double count) {
  return static_cast<double>(Held()) + count <= static_cast<double>(mSetValueStore().room);
}

void mSetReserveFor(double count, bool inGroup) {
  SetValueStore& s = mSetValueStore();
  std::vector<double>& target = inGroup ? s.group : s.values;
  if (count > 0.0 && count <= static_cast<double>(s.room))
    target.reserve(target.size() + static_cast<size_t>(count));
}

bool mSetAppendSteps(double a, double step, double count, bool inGroup) {
  SetValueStore& s = mSetValueStore();
  std::vector<double>& target = inGroup ? s.group : s.values;
  double n = count;
  if (!inGroup && s.wanted > 0) n = std::min(n, std::max(0.0, static_cast<double>(s.wanted) - static_cast<double>(target.size())));
  for (double k = 1.0; k <= n; k += 1.0) target.push_back(a + k * step);
  return n == count;
}

bool mSetExpandGroup(int64_t factor, int64_t each) {
  SetValueStore& s = mSetValueStore();
  const int64_t n = static_cast<int64_t>(s.group.size());
  if (n == 0) return true;
  if (factor < 1 || each < 1) return false;
  // The expansion replaces the group's own values; every product is checked
  // before the next multiplication, so none of them can overflow 64 bits.
  const int64_t room = s.room - static_cast<int64_t>(s.values.size());
  if (factor > room || each > room) return false;
  const int64_t perPass = n * each;
  if (perPass > room) return false;
  if (factor > room / perPass) return false;
  s.values.reserve(s.values.size() + static_cast<size_t>(factor * perPass));
  for (int64_t pass = 0; pass < factor; ++pass)
    for (const double value : s.group) s.values.insert(s.values.end(), static_cast<size_t>(each), value);
  s.group.clear();
  return true;
}

ThruSteps mSetThruSteps(double a, double b, double c) {
  ThruSteps r;
  if (c == 0.0) {
    r.code = kSetBadIncrement;
    return r;
  }
  const double t = 1.0E-12 * std::max(std::fabs(a), std::fabs(b));
  const double size = std::fabs(c);
  if (size <= t) {
    r.code = kSetIncrementTooSmall;
    return r;
  }
  // The distance is made one tolerance longer, so an end that falls on a step
  // within rounding is still reached.
  double d = b - a;
  if (d < 0.0) d -= t;
  else if (d > 0.0) d += t;
  r.count = std::trunc(std::fabs(d / size));
  r.step = d < 0.0 ? -size : size;
  return r;
}
