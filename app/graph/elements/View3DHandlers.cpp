// The 3-D view, light and rendering subcommand handlers (see View3DHandlers.h).
#include "graph/elements/View3DHandlers.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/RequestBuilder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

namespace {

// Passed to SUBCERR in place of a message number where GCHKRANGE has just been called for the same
// argument.
constexpr INT4 kAlreadyShown = -1;
constexpr INT4 kIntegerRange = 2, kRealRange = 1;
constexpr double kNearZero = 1e-12;
constexpr INT4 kLightCode = 59;

// Returns a reference into the graph option state, so an assignment through V() outlasts the
// handler. The handlers therefore read and check into locals first, and a rejected subcommand
// leaves the earlier setting as it was.
graphopt::View3DOptions& V() { return mGraphOptions().view3d; }

// The error line, then the subcommand rejected.
void RejectWithLine(std::string_view text, INT4& errflag, INT4& endflag) {
  mPutError(text);
  SUBCERR(msg::kUnnumbered, errflag, endflag);
}

// Arguments 1..n as numbers; false after a failure of the argument reader.
bool Numbers(INT4 n, double* out, WorkArea& WORK) {
  // The loop does not stop at a failed argument; failure is tested once at the end. After false,
  // out must not be used.
  for (INT4 i = 1; i <= n; ++i) out[i - 1] = ARGREAL(i, WORK);
  return !Failed();
}

// Argument a in [low, high] (the integer range message otherwise); its integer
// part in value.
bool WholeIn(INT4 a, double low, double high, INT4& value, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const double v = ARGREAL(a, WORK);
  if (Failed()) return false;
  // The range is tested before truncation: with limits 0 and 1, both 1.5 and -0.5 are rejected,
  // while 0.9 passes and becomes 0. The negated form also rejects a NaN.
  if (!(v >= low && v <= high)) {
    GCHKRANGE(kIntegerRange, low, high, 1);
    SUBCERR(kAlreadyShown, errflag, endflag);
    return false;
  }
  value = static_cast<INT4>(std::trunc(v));
  return true;
}

// The first value, and the second when the subcommand has two arguments, both
// checked before either is stored.
bool Pair(double high1, double high2, INT4& first, INT4& second, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // b starts from the caller's current value, so a one-argument subcommand writes the second
  // setting back unchanged.
  INT4 a = 0, b = second;
  if (!WholeIn(1, 0.0, high1, a, errflag, endflag, WORK)) return false;
  if (mArgCount() >= 2 && !WholeIn(2, 0.0, high2, b, errflag, endflag, WORK)) return false;
  first = a;
  second = b;
  return true;
}

// Each component is compared on its own, not the vector's length: (0, 0, 1e-11) still counts as a
// direction.
bool AllNearZero(const double v[3]) {
  return std::abs(v[0]) < kNearZero && std::abs(v[1]) < kNearZero && std::abs(v[2]) < kNearZero;
}

}  // namespace

void G3RDVPOS(INT4&, INT4&, WorkArea& WORK) {
  double v[3];
  if (!Numbers(3, v, WORK)) return;
  for (INT4 i = 0; i < 3; ++i) V().position[i] = v[i];
}

void G3RDVTAR(INT4&, INT4&, WorkArea& WORK) {
  double v[3];
  if (!Numbers(3, v, WORK)) return;
  for (INT4 i = 0; i < 3; ++i) V().target[i] = v[i];
}

// Unlike position and target, this vector is a direction, so one with all components near zero is
// refused before the stored one is touched.
void G3RDVUP(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  double v[3];
  if (!Numbers(3, v, WORK)) return;
  if (AllNearZero(v)) return RejectWithLine("View up direction is equal to (0, 0, 0).", errflag, endflag);
  for (INT4 i = 0; i < 3; ++i) V().up[i] = v[i];
}

void G3RDVFIE(INT4&, INT4&, WorkArea& WORK) {
  double v[2];
  if (!Numbers(2, v, WORK)) return;
  V().field[0] = v[0];
  V().field[1] = v[1];
}

void G3RDVPRO(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  INT4 p = 0;
  if (WholeIn(1, 0.0, 1.0, p, errflag, endflag, WORK)) V().projection = p;
}

void G3RDHSRE(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // displacement must be loaded with the stored value before Pair runs, since Pair keeps it when
  // only one argument is given.
  INT4 algorithm = 0, displacement = V().displacement;
  if (!Pair(5.0, 10000.0, algorithm, displacement, errflag, endflag, WORK)) return;
  V().hiddenSurface = algorithm;
  V().displacement = displacement;
}

void G3RDLSHA(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  INT4 face = 0, edge = V().edgeLighting;
  if (!Pair(3.0, 3.0, face, edge, errflag, endflag, WORK)) return;
  V().faceLighting = face;
  V().edgeLighting = edge;
}

void G3RDLBRI(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const double b = ARGREAL(1, WORK);
  if (Failed()) return;
  // The lower limit is the single-precision value of 0.001 widened to double, about 0.00100000005,
  // not the double 0.001.
  const double low = static_cast<double>(0.001f), high = 1000.0;
  if (!(b >= low && b <= high)) {
    GCHKRANGE(kRealRange, low, high, 1);
    return SUBCERR(kAlreadyShown, errflag, endflag);
  }
  V().brightness = b;
}

void G3RDVBOX(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  INT4 mode = 0;
  if (WholeIn(1, 0.0, 2.0, mode, errflag, endflag, WORK)) V().boxFaceMode = mode;
}

// Takes no arguments or exactly three. Without arguments the zeros in v are stored; given ratios
// must all be above zero, so a stored (0, 0, 0) from here means that none were given.
void G3RDVASP(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const INT4 n = mArgCount();
  double v[3] = {0.0, 0.0, 0.0};
  if (n != 0 && n != 3) return RejectWithLine("Invalid number of arguments.", errflag, endflag);
  if (n == 3) {
    if (!Numbers(3, v, WORK)) return;
    if (!(v[0] > 0.0 && v[1] > 0.0 && v[2] > 0.0)) return SUBCERR(msg::kArgumentTooSmall, errflag, endflag);
  }
  for (INT4 i = 0; i < 3; ++i) V().aspect[i] = v[i];
}

void G3RDLIGH(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  double v[3];
  if (!Numbers(3, v, WORK)) return;
  if (AllNearZero(v)) return RejectWithLine("Light position is equal to (0, 0, 0).", errflag, endflag);
  // The light item is requested before its option lines are read, so the options G3RDLOPT adds
  // come after it.
  GRQITEM(kLightCode, v, 3, WORK);
  if (Failed()) return;
  // Four letters per keyword, in the order of G3RDLOPT's k: COLO 1, SYST 2, VISI 3. A new keyword
  // also needs a pattern, a higher count and a wider range check there.
  static constexpr char kKeywords[] = "COLOSYSTVISI";
  static constexpr INT4 kPatterns[3] = {1158, 1158, 1158};
  const std::vector<readers::AttributeReader> options = {[&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) {
    const INT4 k = readers::Match(kKeywords, kPatterns, 3, mode, found, e, end, WORK);
    // In other modes the reader only reports the match; the argument is read and the option stored
    // in read mode alone.
    if (k != 0 && mode == readers::kRead) G3RDLOPT(k, e, end, WORK);
  }};
  readers::ReadItemLines(options, errflag, endflag, WORK, "G3SURF", "217600");
}

void G3RDLOPT(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (k < 1 || k > 3) return mGraphAssert("G3SURF", "217600");
  INT4 value = 0;
  if (!WholeIn(1, 0.0, k == 1 ? 15.0 : 1.0, value, errflag, endflag, WORK)) return;
  // The option code follows from the keyword's place: COLO with 7.9 gives k = 1 and the pair (591,
  // 7), while VISI with 1 gives (593, 1).
  readers::Option({590.0 + k, static_cast<double>(value)}, WORK);
}
