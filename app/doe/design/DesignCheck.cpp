// The check of the design columns (see DesignCheck.h).
#include "doe/design/DesignCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkArea.h"
#include "compute/WorkText.h"
#include "doe/design/DesignState.h"
#include "doe/design/FactorLevels.h"
#include "doe/design/NumberText.h"
#include "doe/design/DesignTerms.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Compares the worksheet's design columns with the current design record and stops at the first
// disagreement. mDOECheckDesign runs the steps in order: factor names, column types and lengths,
// blocks and centre points, then the levels or mixture amounts that suit the kind of design. The
// early steps write what they find into the shared current record, and the level step depends on
// it, since the centre point flag decides how many levels are expected. A refusal shows one
// message and passes MFALSE up to the caller; what was written before it stays.
constexpr double kEps = 1.0E-12;
constexpr UINT4 kBoxExclamation = 0x30;

// Passes on the MFALSE of mDOEShowCorrupted, so a check can show its message and end in one return
// statement.
MBOOL Refuse(UINT4 id, INT4 column, const std::string& text = {}) { return mDOEShowCorrupted(id, column, text); }

std::vector<double> Numbers(INT4 column) { return mDOEColumnNumbers(column); }
std::vector<std::string> Texts(INT4 column) { return mDOEColumnTexts(column); }

// The value as a short number text for the messages.
std::string Shown(double x) {
  char text[64];
  snprintf(text, sizeof text, "%g", x);
  return text;
}

struct DesignColumn {
  INT4 number;
  bool factor;
  bool textFactor;
  // Marks the one column that may hold either text or numbers, because block labels can be of both
  // types.
  bool blocks;
};

std::vector<DesignColumn> DesignColumns(DOEHolder& holder) {
  const DOEDesign& d = mDOECurrentDesign();
  std::vector<DesignColumn> columns;
  const INT4 leading = mDOEGetLeadingColCount(holder);
  const INT4 blocks = mDOEGetBlocksCol(holder);
  // A custom design names its order columns one by one, while other designs have their leading
  // columns at the front of the worksheet, from column 1 up to the leading count.
  if (mDOECurrent().custom) {
    columns.push_back({mDOEGetStdOrderCol(holder), false, false, false});
    columns.push_back({mDOEGetRunOrderCol(holder), false, false, false});
  } else {
    for (INT4 c = 1; c <= leading; ++c) columns.push_back({c, false, false, c == blocks});
  }
  for (UINT2 i = 0; i < d.FactorEntries(); ++i)
    columns.push_back({mDOEFactorColumn(holder, i + 1), true, d.aFactor[i].u4LevelType == 1, false});
  return columns;
}

}  // namespace

MBOOL mDOEShowCorrupted(UINT4 id, INT4 column, const std::string& text) {
  char message[512];
  const char* format = mProgramString(id);
  // The arguments must fit the placeholders of each message: value and column, value alone, or
  // column alone. A new message with a value has to be added to one of the first two groups, or
  // its text is dropped and the column number is formatted in its place.
  if (id == IDS_DOE_BAD_LEVEL || id == IDS_DOE_BAD_TEXT_LEVEL || id == IDS_DOE_OUT_OF_RANGE)
    snprintf(message, sizeof message, format, text.c_str(), column);
  else if (id == IDS_DOE_LEVEL_NOT_FOUND || id == IDS_DOE_TEXT_LEVEL_NOT_FOUND)
    snprintf(message, sizeof message, format, text.c_str());
  else
    snprintf(message, sizeof message, format, column);
  mMessageBox(message, mProgramTitle(), kBoxExclamation);
  return MFALSE;
}

void mDOEReadFactorNames(DOEHolder& holder) {
  DOEDesign& d = mDOECurrentDesign();
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    char name[64] = {};
    // Factor columns are counted from 1 and aFactor from 0, hence i + 1.
    mGetRCNameBuf(VT_COL, mDOEFactorColumn(holder, i + 1), 31, name, 2, 0);
    std::string text(name);
    // For a name of blanks only, find_first_not_of gives npos, which the minimum turns into the
    // full length, so the text becomes empty.
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // A column without a name leaves the factor's recorded name as it was.
    if (text.empty()) continue;
    // Clearing first keeps the tail of a longer old name from showing behind a shorter new one.
    memset(d.aFactor[i].szName, 0, sizeof d.aFactor[i].szName);
    memcpy(d.aFactor[i].szName, text.data(), std::min<size_t>(text.size(), kDOEFactorNameLength));
  }
}

MBOOL mDOECheckDesignColumns(DOEHolder& holder) {
  DOEDesign& d = mDOECurrentDesign();
  // -1 means that no column has been measured yet; the first one sets the length that the others
  // must match.
  INT4 rows = -1;
  for (const DesignColumn& c : DesignColumns(holder)) {
    const bool text = mIsRCText(VT_COL, c.number) != 0;
    // Text levels stand in the column as text only in uncoded units. In coded units the same
    // factor falls to the next branch and must be numeric.
    if (c.textFactor && d.u4Units == kDOEUncoded) {
      if (!text) return Refuse(IDS_DOE_NOT_TEXT, c.number);
      // The kinds up to kDOEPlackettBurman have two-level factors, so the column must show exactly
      // two different texts. Empty cells are not counted as a level.
      if (d.u4DesignKind <= kDOEPlackettBurman) {
        std::vector<std::string> levels;
        for (const std::string& t : Texts(c.number))
          if (!t.empty() && std::find(levels.begin(), levels.end(), t) == levels.end()) levels.push_back(t);
        if (levels.size() != 2) return Refuse(IDS_DOE_NOT_TWO_LEVELS, c.number);
      }
    } else if (!c.blocks && text) {
      return Refuse(IDS_DOE_NOT_NUMERIC, c.number);
    }
    // A column that does not exist counts as having no rows and gets the message for an empty one.
    const INT4 n = mRCExists(VT_COL, c.number) ? mGetRCRowCt(VT_COL, c.number) : 0;
    if (n <= 0) return Refuse(IDS_DOE_EMPTY, c.number);
    if (rows >= 0 && n != rows) return Refuse(IDS_DOE_WRONG_LENGTH, c.number);
    rows = n;
  }
  // Reached only when all columns agree, so a refused check leaves the old run count in place. The
  // clamp fits the count into 16 bits.
  d.u2TotalRuns = static_cast<UINT2>(std::clamp(rows, 0, 65535));
  return MTRUE;
}

void mDOEScanBlocksAndCenterPts(DOEHolder& holder) {
  DOEDesign& d = mDOECurrentDesign();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const INT4 blocks = mDOEBlocksColumn(holder);
  // The old state is kept before u2Blocks is overwritten, because only the change from no blocks
  // to blocks switches the option on below.
  const bool hadNoBlocks = d.u2Blocks == 0;
  bool differs = false;
  if (mIsRCText(VT_COL, blocks)) {
    const auto rows = Texts(blocks);
    // Text labels have no fixed value for a single block, so each row is compared with the first.
    // Numbers are compared with 1 instead: 1 1 2 2 means blocks, 1 1 1 1 means none.
    differs = std::any_of(rows.begin(), rows.end(), [&rows](const std::string& t) { return t != rows.front(); });
  } else {
    const auto values = Numbers(blocks);
    differs = std::any_of(values.begin(), values.end(), [](double v) { return v != 1.0; });
  }
  // This records only whether there are blocks, not how many: a column with four blocks also gives
  // 2.
  d.u2Blocks = differs ? 2 : 0;
  // A record that already had blocks keeps its present choice, so a block term that was switched
  // off is not switched on again at each check.
  if (hadNoBlocks && d.u2Blocks != 0) a.bIncludeBlocks = 1;
  // Other kinds, and designs without a CenterPt column, keep the centre point count they have.
  if (d.u4DesignKind > kDOEPlackettBurman || !mDOEHasCenterPtColumn(d, holder)) return;
  const bool hadNoCentre = d.u4CenterPts == 0;
  const auto values = Numbers(mDOECenterPtColumn(holder));
  // A value below 1 marks a centre point row, so 1 1 0 1 gives 1. The result is a flag, not the
  // number of such rows.
  d.u4CenterPts = std::any_of(values.begin(), values.end(), [](double v) { return v < 1.0; }) ? 1 : 0;
  if (hadNoCentre && d.u4CenterPts != 0) a.bIncludeCenterPt = 1;
}

INT4 mDOEExpectedLevelCount(INT4 factor) {
  const DOEDesign& d = mDOECurrentDesign();
  if (d.u4DesignKind == kDOEGeneralFactorial) return static_cast<INT4>(d.aFactor[factor].u4Levels);
  if (d.u4DesignKind == kDOECentralComposite) return 5;
  // Needs u4CenterPts to be up to date, so mDOEScanBlocksAndCenterPts has to run first. The
  // comparison also relies on the numeric order of the design kinds.
  if (d.u4DesignKind <= kDOEBoxBehnken) return d.u4CenterPts != 0 ? 3 : 2;
  return 0;
}

MBOOL mDOECheckFactorLevels(DOEHolder& holder) {
  const DOEDesign& d = mDOECurrentDesign();
  const bool coded = d.u4Units != kDOEUncoded;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    const DOEFactor& f = d.aFactor[i];
    const INT4 column = mDOEFactorColumn(holder, i + 1);
    if (f.u4LevelType == 1) {
      if (!mDOECheckTextFactor(holder, i)) return MFALSE;
      continue;
    }
    if (mIsRCText(VT_COL, column)) return Refuse(IDS_DOE_NOT_NUMERIC, column);
    const INT4 L = mDOEExpectedLevelCount(i);
    std::vector<double> levels;
    if (d.u4DesignKind == kDOEGeneralFactorial) {
      for (INT4 j = 1; j <= L; ++j) levels.push_back(j);
      if (!coded) {
        levels.clear();
        // In uncoded units a general factorial keeps its whole level list as text in szHigh: "10
        // 20 30" with three levels gives 10, 20 and 30. Reading stops after L numbers or at the
        // first thing that is no number.
        const char* p = f.szHigh;
        char* next = nullptr;
        for (double v = strtod(p, &next); next != p && static_cast<INT4>(levels.size()) < L; v = strtod(p, &next)) {
          levels.push_back(v);
          p = next;
        }
      }
    } else {
      // Coded levels are -1 and 1 with centre 0, so the formulas below serve both kinds of units.
      const double low = coded ? -1 : f.dLow, high = coded ? 1 : f.dHigh, c = (low + high) / 2;
      levels = {low, high};
      if (L >= 3) levels.push_back(c);
      // The two outer points lie dAlpha half-ranges from the centre: low 10, high 30 and dAlpha
      // 1.5 give centre 20 and the points 35 and 5.
      if (L == 5) {
        levels.push_back(c + (high - c) * d.dAlpha);
        levels.push_back(c - (high - c) * d.dAlpha);
      }
    }
    // The part of the tolerance that is relative to x vanishes at x = 0, so the largest level adds
    // a small floor: with levels -1, 0 and 1 it is 1E-14.
    double largest = 0;
    for (double v : levels) largest = std::max(largest, std::fabs(v));
    std::vector<bool> found(levels.size(), false);
    for (double x : Numbers(column)) {
      bool matched = false;
      // The loop does not stop at the first match, because levels can coincide: with dAlpha 1 the
      // outer points equal low and high, and each entry must be marked as found.
      for (size_t j = 0; j < levels.size(); ++j)
        if (std::fabs(x - levels[j]) < kEps * std::fabs(x) + kEps * largest * 0.01) matched = found[j] = true;
      if (!matched) return Refuse(IDS_DOE_BAD_LEVEL, column, Shown(x));
    }
    // The values were all allowed; now each expected level must also occur in at least one row.
    for (size_t j = 0; j < levels.size(); ++j)
      if (!found[j]) return Refuse(IDS_DOE_LEVEL_NOT_FOUND, column, Shown(levels[j]));
  }
  return MTRUE;
}

MBOOL mDOECheckTextFactor(DOEHolder& holder, INT4 factor) {
  const DOEDesign& d = mDOECurrentDesign();
  const DOEFactor& f = d.aFactor[factor];
  const INT4 column = mDOEFactorColumn(holder, factor + 1);
  const bool general = d.u4DesignKind == kDOEGeneralFactorial;
  const std::vector<std::string> texts = mDOETextLevels(f, d.u4DesignKind);
  std::vector<bool> found(texts.size(), false);
  if (d.u4Units == kDOEUncoded) {
    if (!mIsRCText(VT_COL, column)) return Refuse(IDS_DOE_NOT_TEXT, column);
    for (const std::string& row : Texts(column)) {
      // An empty result means that the row's text is none of the factor's levels; otherwise it is
      // the index into texts.
      const auto j = mDOEMatchTextLevel(row, texts);
      if (!j) return Refuse(IDS_DOE_BAD_TEXT_LEVEL, column, row);
      found[*j] = true;
    }
  } else {
    if (mIsRCText(VT_COL, column)) return Refuse(IDS_DOE_NOT_NUMERIC, column);
    for (double x : Numbers(column)) {
      // Turns a coded value into an index from 0. A general factorial counts its levels from 1, so
      // 3 gives 2; otherwise -1 gives 0, 1 gives 1 and the rest give -1, which is refused.
      const long index = general ? static_cast<long>(x) - 1 : x == -1 ? 0 : x == 1 ? 1 : -1;
      // The cast cuts off fractions, so the index is turned back and compared: 2.5 gives index 1,
      // then 2, which differs from 2.5 and is refused.
      if (static_cast<double>(general ? index + 1 : x) != x || index < 0 || index >= static_cast<long>(texts.size()))
        return Refuse(IDS_DOE_BAD_LEVEL, column, Shown(x));
      found[static_cast<size_t>(index)] = true;
    }
  }
  for (size_t j = 0; j < texts.size(); ++j)
    if (!found[j]) return Refuse(IDS_DOE_TEXT_LEVEL_NOT_FOUND, column, texts[j]);
  return MTRUE;
}

MBOOL mDOECheckMixtureColumns(DOEHolder& holder) {
  const DOEDesign& d = mDOECurrentDesign();
  const double T = d.dTotal;
  double S = 0;
  // The sum of all lower bounds is needed before the loop, since each component's upper limit
  // depends on the bounds of the others.
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) S += d.aFactor[i].dLow;
  const double sum = d.u4Units == kDOEAmounts ? T : 1.0;
  std::vector<double> rowSums;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    const double L = d.aFactor[i].dLow;
    double low = 0, high = 1;
    // A component is largest when the others are at their lower bounds. With total 10 and bounds
    // 2, 3 and 1, S is 6 and the first component runs from 2 to 10 - 6 + 2 = 6, or as proportions
    // from 0.2 to 0.6.
    if (d.u4Units == kDOEAmounts) low = L, high = T - S + L;
    if (d.u4Units == kDOEProportions) low = L / T, high = 1 - (S - L) / T;
    const INT4 column = mDOEFactorColumn(holder, i + 1);
    if (mIsRCText(VT_COL, column)) return Refuse(IDS_DOE_NOT_NUMERIC, column);
    const std::vector<double> values = Numbers(column);
    // The sums grow to the longest column and never shrink, so what earlier components added is
    // kept.
    rowSums.resize(std::max(rowSums.size(), values.size()), 0.0);
    for (size_t r = 0; r < values.size(); ++r) {
      const double x = values[r];
      if (x < low - kEps || x > high + kEps) return Refuse(IDS_DOE_OUT_OF_RANGE, column, Shown(x));
      rowSums[r] += x;
    }
  }
  for (size_t r = 0; r < rowSums.size(); ++r)
    if (std::fabs(rowSums[r] - sum) > kEps * sum + kEps) {
      // This message takes a row number, counted from 1, and the expected sum, which fits none of
      // the patterns in mDOEShowCorrupted.
      char message[512];
      snprintf(message, sizeof message, mProgramString(IDS_DOE_BAD_SUM), static_cast<int>(r + 1), mDOEFormatNumber(sum, {sum}).c_str());
      mMessageBox(message, mProgramTitle(), kBoxExclamation);
      return MFALSE;
    }
  return MTRUE;
}

MBOOL mDOECheckDesign(DOEHolder& holder, bool checkLevels) {
  mDOEReadFactorNames(holder);
  if (!mDOECheckDesignColumns(holder)) return MFALSE;
  // Comes after the column check, which has made sure that the design columns are filled and
  // equally long, and before the level check, which uses the centre point flag.
  mDOEScanBlocksAndCenterPts(holder);
  const DOEDesign& d = mDOECurrentDesign();
  if (d.u4DesignKind <= kDOEPlackettBurman && mDOEHasCenterPtColumn(d, holder)) {
    const auto values = Numbers(mDOECenterPtColumn(holder));
    // The scan took any value below 1 as a centre point; here values other than 0 and 1, such as
    // 0.5, are refused.
    if (std::any_of(values.begin(), values.end(), [](double v) { return std::fabs(v) > kEps && std::fabs(v - 1) > kEps; }))
      return Refuse(IDS_DOE_BAD_CENTER_POINTS, mDOECenterPtColumn(holder));
  }
  if (!checkLevels) return MTRUE;
  if (d.u4DesignKind == kDOESimplexCentroid || d.u4DesignKind == kDOESimplexLattice) return mDOECheckMixtureColumns(holder);
  if (d.u4DesignKind <= kDOEPlackettBurman || d.u4DesignKind == kDOEGeneralFactorial) return mDOECheckFactorLevels(holder);
  // The remaining kinds pass with the column checks alone, even when checkLevels is set.
  return MTRUE;
}
