// Historical stages: the HPROCESS column labels every observation with its stage
// and VALUES lists the labels at which new stages begin; the subgroups of the
// X-bar, S and R charts are cut at the stage changes. And the check that the data
// of every stage can take the Box-Cox power given for it.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartSeries.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

using qcchart::At;

constexpr INT4 kColumn = 3;
constexpr INT4 kLongestLabel = 80;

INT4 Rows(INT4 c) { return mFGetRCRowCt(VT_COL, c, 0); }
bool IsText(INT4 c) { return mFGetRCTextWidth(VT_COL, c, 0) > 0; }

// Row r (from 1) of a text column without its trailing blanks.
std::string TextRow(INT4 c, INT4 r, WorkArea& WORK) {
  std::array<char, kLongestLabel> text{};
  text.fill(' ');
  const INT4 width = std::min(mFGetRCTextWidth(VT_COL, c, 0), kLongestLabel);
  TXTGET(r, c, width, FSTRING{text.data(), width}, WORK);
  std::string s(text.data(), static_cast<size_t>(width));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A label of a row or a breakpoint: a number, or a text when the HPROCESS column
// holds texts; missing when the number is missing or the text empty.
struct Label {
  double number = kMissingValue;
  std::string text;
  bool Missing(bool isText) const { return isText ? text.empty() : !mIsPresentValue(number); }
  bool operator==(const Label& other) const { return number == other.number && text == other.text; }
};

Label RowLabel(INT4 c, INT4 r, bool isText, WorkArea& WORK) {
  Label l;
  if (isText) {
    l.text = TextRow(c, r, WORK);
  } else {
    l.number = mGetRCValuePtr(VT_COL, c)[r - 1];
  }
  return l;
}

// The breakpoints of VALUES for an HPROCESS column of the kind; false after the
// error.
bool Breakpoints(const ChartOptions& o, bool isText, std::vector<Label>& points, WorkArea& WORK) {
  points.clear();
  if (o.NVALUES == 0) {
    if (mFGetRCFormatType(o.VALUES) != mFGetRCFormatType(o.HPROCCOL) || IsText(o.VALUES) != isText)
      return mPutError("HPROC and VALUE columns do not match"), false;
    for (INT4 r = 1; r <= Rows(o.VALUES); ++r) points.push_back(RowLabel(o.VALUES, r, isText, WORK));
    return true;
  }
  if (o.NVALUES < 0 && !isText) return mPutError("Text breakpoints for numerical HPROC"), false;
  if (o.NVALUES > 0 && isText) return mPutError("Numerical breakpoints for text HPROC"), false;
  for (double v : o.VALUENUMS) points.push_back(Label{v, {}});
  for (const std::string& t : o.VALUETEXTS) points.push_back(Label{kMissingValue, t});
  return true;
}

// The stage of every observation with VALUES: a new stage at the first row whose
// label is the next breakpoint.
bool StagesAtBreakpoints(ChartOptions& o, INT4 n, bool isText, std::vector<INT4>& stage, WorkArea& WORK) {
  std::vector<Label> points;
  if (!Breakpoints(o, isText, points, WORK)) return false;
  const INT4 count = static_cast<INT4>(points.size());
  if (count >= n) return mPutError("Too many breakpoints"), false;
  if (count < 1) return mPutError("Too few breakpoints"), false;
  size_t b = 0;
  for (INT4 r = 1; r <= n; ++r) {
    const Label label = RowLabel(o.HPROCCOL, r, isText, WORK);
    if (label.Missing(isText))
      return mPutError(isText ? "Missing values in HPROC column" : "Missing value in HPROC column"), false;
    if (b < points.size()) {
      if (points[b].Missing(isText))
        return mPutError(isText ? "Missing values in VALUE column" : "Missing value in VALU column"), false;
      if (label == points[b]) {
        if (r > 1) ++o.NSTAGE;
        ++b;
      }
    }
    stage.push_back(o.NSTAGE);
  }
  if (b < points.size()) return mPutError("Process breakpoint cannot be found"), false;
  return true;
}

// One or one value per stage of MU, SIGMA, P and BOXCOX.
bool PerStage(const ChartOptions& o) {
  const std::pair<const std::vector<double>*, std::string_view> lists[] = {
      {&o.MUVAL, "Number of MU values does not match HPROC"},
      {&o.SIGVAL, "Number of SIGMA values does not match HPROC"},
      {&o.PVAL, "Number of P values does not match HPROC"},
      {&o.BOXCVAL, "Number of BOXCOX values does not match HPROC"}};
  for (const auto& [values, text] : lists)
    if (values->size() > 1 && static_cast<INT4>(values->size()) != o.NSTAGE) return mPutError(text), false;
  return true;
}

// The subgroups of a constant size k formed again: a stage change or k
// observations close a subgroup.
std::vector<INT4> SizesOfK(INT4 k, const std::vector<INT4>& stage) {
  std::vector<INT4> sizes;
  INT4 count = 0;
  for (size_t j = 0; j < stage.size(); ++j) {
    if (count > 0 && (stage[j] != stage[j - 1] || count == k)) sizes.push_back(count), count = 0;
    ++count;
  }
  if (count > 0) sizes.push_back(count);
  return sizes;
}

// The subgroups given by subscripts, each cut where the stage changes inside it.
std::vector<INT4> CutSizes(const ChartOptions& o, const std::vector<INT4>& stage) {
  const INT4 n = static_cast<INT4>(stage.size());
  auto stageOf = [&](INT4 j) { return stage[static_cast<size_t>(std::min(j, n) - 1)]; };
  std::vector<INT4> sizes;
  for (size_t i = 0; i < o.SUBSIZE.size(); ++i) {
    const INT4 first = o.SUBSTART[i] + 1, last = o.SUBSTART[i] + o.SUBSIZE[i];
    INT4 count = 0;
    for (INT4 j = first; j <= last; ++j) {
      if (count > 0 && stageOf(j) != stageOf(j - 1)) sizes.push_back(count), count = 0;
      ++count;
    }
    if (count > 0) sizes.push_back(count);
  }
  return sizes;
}

}  // namespace

void QCVALUESRD(ChartOptions& o, WorkArea& WORK) {
  if (o.HPROCCOL == 0) return mPutError("HPROCESS subcommand must come before VALUES subcommand.");
  const INT4 n = mArgCount();
  if (n >= 1 && mArgKind(1) == kColumn) {
    if (n != 1) return mPutError("Wrong list of values");
    o.VALUENUMS.clear(), o.VALUETEXTS.clear();
    o.VALUES = mArgRef(1), o.NVALUES = 0, o.VALUESGIVEN = 1;
    return;
  }
  // The values are stored once the whole list is taken; a refused list leaves
  // the values given before.
  std::vector<double> numbers;
  std::vector<std::string> texts;
  const bool dates = !IsText(o.HPROCCOL);
  INT4 firstKind = 0;  // 1 numbers (and parsed dates), 2 texts
  for (INT4 i = 1; i <= n; ++i) {
    const INT4 text = ISTXARG(i, WORK);
    if (text < 0) return REPERR(msg::kConstantExpected, sev::kSevere);
    INT4 kind = 1;
    double value = 0.0;
    if (text == 1) {
      const INT4 ref = TXARGREF(i, WORK);
      if (TXARGLEN(ref, WORK) > kLongestLabel) return mPutError("Input string too long");
      if (dates && TXARGDATE(i, value, WORK) == 1) {
        kind = 3;
      } else {
        std::array<char, kLongestLabel> field{};
        INT4 got = 0;
        KTXGET(ref, kLongestLabel, FSTRING{field.data(), kLongestLabel}, got, WORK);
        std::string s(field.data(), static_cast<size_t>(got));
        s.erase(s.find_last_not_of(' ') + 1);
        texts.push_back(s);
        kind = 2;
      }
    } else {
      if (!mChartNumber(i, value)) return;
    }
    // A number, a date and a text that is no date are three types; a list holds one.
    if (firstKind == 0) firstKind = kind;
    if (kind != firstKind) return mPutError("ALL values must be of same type");
    if (kind != 2) numbers.push_back(value);
  }
  o.VALUENUMS = std::move(numbers), o.VALUETEXTS = std::move(texts);
  o.NVALUES = firstKind == 2 ? -n : n;
  o.VALUESGIVEN = 1;
}

bool QCSTAGES(ChartOptions& o, WorkArea& WORK) {
  const INT4 n = o.RSUBGIVEN == 1 ? o.NSUBG : Rows(o.COLS[0]);
  if (Rows(o.HPROCCOL) != n) return mPutError("Wrong HPROC column length."), false;
  const bool isText = IsText(o.HPROCCOL);
  std::vector<INT4> stage;
  o.NSTAGE = 1;
  if (o.VALUESGIVEN == 1) {
    if (!StagesAtBreakpoints(o, n, isText, stage, WORK)) return false;
  } else {
    Label previous;
    for (INT4 r = 1; r <= n; ++r) {
      const Label label = RowLabel(o.HPROCCOL, r, isText, WORK);
      if (label.Missing(isText)) return mPutError("Missing values in HPROC column"), false;
      if (r > 1 && !(label == previous)) ++o.NSTAGE;
      stage.push_back(o.NSTAGE);
      previous = label;
    }
  }
  if (!PerStage(o)) return false;
  o.STAGE.assign(stage.begin(), stage.end());
  o.PARACOL = 0;
  return true;
}

bool QCSTAGESPLIT(ChartOptions& o) {
  if (o.RSUBGIVEN != 1) {
    const std::vector<INT4> stage(o.STAGE.begin(), o.STAGE.end());
    const std::vector<INT4> sizes = o.KSIZE > 0 ? SizesOfK(o.KSIZE, stage) : CutSizes(o, stage);
    o.SUBSIZE.assign(sizes.begin(), sizes.end());
    o.SUBSTART.assign(o.SUBSIZE.size(), 0);
    for (size_t i = 1; i < o.SUBSIZE.size(); ++i) o.SUBSTART[i] = o.SUBSTART[i - 1] + o.SUBSIZE[i - 1];
    o.NSUBG = o.NPTS = static_cast<INT4>(o.SUBSIZE.size());
    o.STAGE.clear();
    const INT4 n = static_cast<INT4>(stage.size());
    for (size_t i = 0; i < o.SUBSIZE.size(); ++i)
      o.STAGE.push_back(stage[static_cast<size_t>(std::min(o.SUBSTART[i] + o.SUBSIZE[i], n) - 1)]);
  }
  if (o.RSPGIVEN == 0) return true;
  INT4 run = 0;
  for (size_t i = 0; i < o.STAGE.size(); ++i) {
    ++run;
    const bool changes = i + 1 < o.STAGE.size() && o.STAGE[i + 1] != o.STAGE[i];
    if (changes && run < o.RSPAN) return mPutError("Illegal RSPAN value"), false;
    if (changes) run = 0;
  }
  return true;
}

bool QCBOXCOX(ChartOptions& o) {
  const bool subgroups = o.KIND <= qc::kR || o.KIND == qc::kMA || o.KIND == qc::kEWMA;
  const double* data = o.RSUBGIVEN == 1 ? o.RSUBDATA.data() : mGetRCValuePtr(VT_COL, o.CURCOL);
  const INT4 L = o.RSUBGIVEN == 1 ? static_cast<INT4>(o.RSUBDATA.size()) : Rows(o.CURCOL);
  const INT4 points = subgroups ? o.NSUBG : L;
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    double largest = 0.0, smallest = kMissingValue;
    for (INT4 i = 1; i <= points && static_cast<size_t>(i) <= o.STAGE.size(); ++i) {
      if (o.STAGE[At(i)] != s) continue;
      const INT4 first = subgroups ? o.SUBSTART[At(i)] : i - 1;
      const INT4 last = std::min(subgroups ? first + o.SUBSIZE[At(i)] : i, L);
      for (INT4 r = first; r < last; ++r) {
        if (!mIsPresentValue(data[r])) continue;
        if (data[r] < 1e-12) return mPutError("All data must be positive when using the Box-Cox transformation."), false;
        largest = std::max(largest, data[r]), smallest = std::min(smallest, data[r]);
      }
    }
    if (!mIsPresentValue(smallest)) continue;
    const double lambda = qcchart::Given(o.BOXCVAL, s);
    const double a = std::log10(largest) * lambda, b = std::log10(smallest) * lambda;
    const char* fault = std::max(a, b) > 18.0   ? "The requested transformation results in overflow."
                        : std::min(a, b) < -18.0 ? "The requested transformation results in underflow."
                                                  : nullptr;
    if (fault == nullptr) continue;
    mPutError(fault);
    mChartNote({"          You must either rescale the data or "});
    mChartNote({"          change the magnitude of the transformation."});
    return false;
  }
  return true;
}
