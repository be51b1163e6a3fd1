// The line, marker, symbol and fill attribute readers (see AttributeReaders.h).
#include "graph/engine/readers/AttributeReaders.h"

#include <cstring>

#include "compute/VariableAccess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

using readers::Match;
using readers::ListOption;
using readers::Option;

namespace {

using namespace graphargs;


// TYPE, COLOR, SIZE of the line and marker readers.
void TypeColourSize(INT4 mode, INT4 keyword, const INT4 codes[3], INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // The third keyword, SIZE, takes reals; TYPE and COLOR take the integer type. No maximum count
  // is set for any of the three.
  ListOption(mode, codes[keyword - 1], keyword == 3 ? kReal : kInteger, kNoLimit, errflag, endflag, WORK);
}

bool ThreeDimensional() { return mGraphOptions().switches.graphFamily == 3; }
bool ControlChart() { return mGraphOptions().switches.controlChart != 0; }

}  // namespace

// The kind picks the row of argument patterns: 1 the first row, 2 the second, any other value the
// third. The option codes do not depend on it.
void GRDSYMATT(INT4 mode, INT4 kind, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr char kKeywords[] = "TYPECOLOSIZE";
  static constexpr INT4 kPatterns[3][3] = {{1114, 1114, 1111}, {1214, 1214, 1211}, {1964, 1964, 1961}};
  static constexpr INT4 kCodes[3] = {103, 104, 105};
  const INT4* patterns = kPatterns[kind == 1 ? 0 : (kind == 2 ? 1 : 2)];
  const INT4 k = Match(kKeywords, patterns, 3, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 3) mGraphAssert("GSUBUTIL", "075400");
  // Execution can go on after the assertion, so a keyword number past the table is read as TYPE,
  // which keeps the index into kCodes within its three entries.
  TypeColourSize(mode, k > 3 ? 1 : k, kCodes, errflag, endflag, WORK);
}

void GRDMARKATT(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr char kKeywords[] = "TYPECOLOSIZE";
  static constexpr INT4 kPatterns[3] = {1114, 1114, 1111};
  static constexpr INT4 kCodes[3] = {100, 101, 102};
  const INT4 k = Match(kKeywords, kPatterns, 3, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 3) mGraphAssert("GSUBUTIL", "125600");
  TypeColourSize(mode, k > 3 ? 1 : k, kCodes, errflag, endflag, WORK);
}

// COLOR, SIZE and FONT go straight to ListOption. TYPE is handled here because its arguments may
// be numbers or texts, which give options of different lengths: {505, 0, m, index} for numbers and
// {505, 1, r, m, L} for texts.
void GRDSYMBATT(INT4 mode, INT4 maxCount, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr char kKeywords[] = "TYPECOLOSIZEFONT";
  INT4 patterns[4] = {11964, 1964, 1961, 1964};
  if (ControlChart()) {
    // One value each: the hundreds digit 1, and a pattern ending in 61 to 69 lowered by 50.
    for (INT4& p : patterns) {
      // For 11964 the hundreds digit is 9, so 11964 - 900 + 100 = 11164; that ends in 64 and drops
      // by 50 to 11114. In the same way 1961 becomes 1161 and then 1111.
      p = p - (p / 100 % 10) * 100 + 100;
      if (p % 100 >= 61 && p % 100 <= 69) p -= 50;
    }
  }
  // Turns 11964 into 1964, or 11114 into 1114 when the control chart step has run; the other three
  // patterns have no ten-thousands digit to remove.
  if (ThreeDimensional()) patterns[0] -= 10000;  // no texts
  const INT4 k = Match(kKeywords, patterns, 4, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 4) mGraphAssert("GSUBUTIL", "154400");
  const INT4 keyword = k > 4 ? 1 : k;
  if (keyword == 2) return ListOption(mode, 506, kInteger, maxCount, errflag, endflag, WORK);
  if (keyword == 3) return ListOption(mode, 507, kReal, maxCount, errflag, endflag, WORK);
  if (keyword == 4) return ListOption(mode, 508, kInteger, maxCount, errflag, endflag, WORK);
  // TYPE: marker numbers, or texts drawn as the symbols; not both.
  const INT4 n = mArgCount();
  INT4 texts = 0;
  for (INT4 i = 1; i <= n; ++i) {
    const INT4 kind = mArgKind(i);
    // An argument counts as text in three cases: kind 1 whose number reads as minus the missing
    // value, a stored constant holding a text, or a column with a text width above 0.
    const bool text = (kind == 1 && mArgTypedOrVariableNumber(i) == -kMissingValue) ||
                      (kind == VT_CONST && mIsConstText(mArgRef(i)) == MTRUE) ||
                      (kind == VT_COL && mGetRCTextWidth(VT_COL, mArgRef(i)) > 0);
    texts += text ? 1 : 0;
  }
  // One text among three arguments is refused. Without arguments both counts are 0, and the line
  // goes on to the number branch.
  if (texts != 0 && texts != n) return SUBCERR(msg::kIllegalSequence, errflag, endflag);
  if (texts > 0) {
    double out[5] = {505.0, 1.0, 0.0, 0.0, 0.0};
    // GRDDATA is given out + 1, so its position 3 puts the text reference into out[2] to out[4],
    // and the capacity 4 counts from out + 1. The 1 already in out[1] marks texts.
    GRDDATA(0, 3, maxCount, 4, out + 1, errflag, endflag, WORK);
    if (errflag > 0 || Failed() || mode != readers::kRead) return;
    return Option(out, WORK);
  }
  double out[4] = {505.0, 0.0, 0.0, 0.0};
  // Position 4 puts the count into out[2] and the block index into out[3]; out[1] stays 0 for
  // numbers. With kAtLeast and a minimum of 0, marker 0 passes and a negative one is flagged.
  GRDVALSD(0, 4, kInteger, 0.0, kAtLeast, maxCount, 4, out, errflag, endflag, WORK);
  if (errflag > 0 || Failed() || mode != readers::kRead) return;
  Option(out, WORK);
}

void GRDFILLATT(INT4 mode, INT4 kind, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr char kKeywords[] = "TYPECOLOETYPECOLESIZ";
  static constexpr INT4 kPatterns[2][5] = {{1114, 1114, 1114, 1114, 1111}, {1964, 1964, 1964, 1964, 1961}};
  if (mode == readers::kRegister) {
    // Worked out at registration and kept in the reader state, because the edge test below needs
    // it in later calls that read lines. Each registration sets it again, so the value of an
    // earlier subcommand does not carry over.
    mGraphReaderState().contourArea = (mGraphCommandIs("CONT") || mGraphCommandIs("RSCO")) &&
                    std::memcmp(mParsedCommand().CommandWord.data(), "AREA", 4) == 0;
  }
  const INT4 k = Match(kKeywords, kPatterns[kind == 1 ? 0 : 1], 5, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 5) mGraphAssert("GSUBUTIL", "190400");
  const INT4 keyword = k > 5 ? 1 : k;
  // Keywords 3 to 5 are the edge attributes; for a contour area they are refused before their
  // arguments are read, while TYPE and COLOR still pass.
  if (keyword >= 3 && mGraphReaderState().contourArea) return SUBCERR(msg::kEdgeAttributes, errflag, endflag);
  // The codes follow the keyword order: TYPE gives 109 + 1 = 110 and ESIZE 109 + 5 = 114, so
  // reordering the table would change the options.
  ListOption(mode, 109 + keyword, keyword == 5 ? kReal : kInteger, kNoLimit, errflag, endflag, WORK);
}

// Unless allowAll is 1, the table holds MEDI alone and one pattern, so a keyword number of 2 or 3
// asserts and appends nothing.
void GRDSYMFLAGS(INT4 mode, INT4 allowAll, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[3] = {0, 0, 0};
  const char* keywords = allowAll == 1 ? "MEDIOUTLINDI" : "MEDI";
  const INT4 k = Match(keywords, kPatterns, allowAll == 1 ? 3 : 1, mode, found, errflag, endflag, WORK);
  if (k == 0 || mode != readers::kRead) return;
  if (k > 3) mGraphAssert("GSUBUTIL", "384800");
  if (k == 2 && allowAll != 1) return mGraphAssert("GSUBUTIL", "386400");
  if (k == 3 && allowAll != 1) return mGraphAssert("GSUBUTIL", "387400");
  // In keyword order, not numeric order: the third keyword, INDI, gives 500.
  static constexpr double kCodes[3] = {503.0, 504.0, 500.0};
  Option({kCodes[k > 3 ? 0 : k - 1]}, WORK);
}

void GRDREFFLAG(WorkArea& WORK) { Option({106.0}, WORK); }
