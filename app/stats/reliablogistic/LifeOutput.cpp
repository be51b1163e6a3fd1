// Output routines shared by the reliability analysis (see LifeOutput.h).
#include "stats/reliablogistic/LifeOutput.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

// Builds the fixed-width names OUTASSERT takes: the fields start as blanks and at most 8 or 6
// characters are copied over them, so "LTEST" goes out with three trailing blanks and a longer
// name is cut. The copy never reaches the last byte of either array, which stays the terminator.
void Assert(const char* module, const char* location) {
  char m[9] = "        ";
  std::memcpy(m, module, std::strlen(module) < 8 ? std::strlen(module) : 8);
  char l[7] = "      ";
  std::memcpy(l, location, std::strlen(location) < 6 ? std::strlen(location) : 6);
  OUTASSERT(FSTRING{m, 8}, 8, FSTRING{l, 6}, 6);
}

}  // namespace

void mLifeAssert(const char* location) { Assert("LUTILITY", location); }
void mLifeTestAssert(const char* location) { Assert("LTEST", location); }
void mLifeRegAssert(const char* location) { Assert("LREGRESS", location); }
void mLifeProbitAssert(const char* location) { Assert("PROBIT", location); }

void LIFEDEC(const double& x, const INT4& digits, INT4& decimals) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, digits, before, after);
  if (std::fabs(x) > 1.0) {
    decimals = after < 4 ? after : 4;
    return;
  }
  // t is how far the decimals exceed the significant digits. For 0.05 at 10 digits, 11 decimals
  // give t = 1 and 5 are printed; from t = 2 to 5 the cap of 6 holds. Beyond that six decimals
  // could show only zeros, so the full count is kept.
  const INT4 t = after - digits;
  decimals = t <= 5 ? (t + 4 < 6 ? t + 4 : 6) : after;
}

void mLifeValue(double x) {
  INT4 d = 0;
  LIFEDEC(x, 7, d);
  OUTREAL(x, 10, d);
}

void mLifeError2(std::string_view first, std::string_view second) {
  mPutForcedLine(first);
  mPutForcedLine(second);
  REPERR(msg::kUnnumbered, sev::kSevere);
}

void LNUMTXT(double value, std::string& text, INT4& blank) {
  // The test is written as "below the missing value", so a NaN, which fails the comparison, also
  // counts as blank.
  blank = value < kMissingValue ? 0 : 1;
  if (blank != 0) {
    text.clear();
    return;
  }
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminator, so its end pointer bounds the text; a failed conversion leaves
  // the text empty.
  text.assign(buffer, ec == std::errc{} ? end : buffer);
}
