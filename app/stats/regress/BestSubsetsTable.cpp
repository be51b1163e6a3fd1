// BREG's table (BREGPRT): the response, the forced predictors, the cases used, the
// header with the free predictors' labels written downwards, and one line per
// kept subset with R-Sq, adjusted R-Sq, C-p, s and an X under each member.
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/regress/BestSubsets.h"
#include "stats/regress/RegressRoutines.h"
#include "worksheet/VariableRef.h"

namespace {

// The column's label (its name, or C and its number) right-aligned in 8.
std::string RightLabel(INT4 column, WorkArea& WORK) {
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, 1, WORK, WORK);
  // The leading blanks are kept on purpose: ColumnHeads picks characters by their position in the
  // eight.
  return std::string(text, 8);
}

// The label from its first non-blank character.
std::string Trimmed(const std::string& label) {
  const size_t first = label.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : label.substr(first);
}

void Heading(const BestSubsetsState& s, WorkArea& WORK) {
  OUTLINE();
  mPutText("Response is " + Trimmed(RightLabel(s.variables.back(), WORK)));
  OUTLINE();
  if (s.includedCount > 0) {
    mPutText("The following variables are included in all models: ");
    OUTTAB(53);
    for (INT4 i = 0; i < s.predictorCount; ++i) {
      if (s.includeFlags[static_cast<size_t>(i)] != 1) continue;
      const std::string label = Trimmed(RightLabel(s.variables[static_cast<size_t>(i)], WORK));
      // A label that would reach column 79 starts a new line, indented by 4.
      if (mOutputLine().Column + static_cast<INT4>(label.size()) >= 79) {
        OUTLINE();
        OUTSKIP(4);
      } else {
        OUTSKIP(1);
      }
      mPutText(label);
    }
    OUTLINE();
  }
  OUTLINE();
  const INT4 missing = s.rowCount - s.usedCount;
  if (missing > 0) {
    OUTINT(s.usedCount, 0);
    mPutText(" cases used ");
    OUTINT(missing, 0);
    mPutText(" cases contain missing values.");
    OUTLINE();
  }
  if (s.hasConstant == 0) {
    mPutText("* NOTE * RSQ and ADJUSTED RSQ are not printed for NOCONSTANT models.");
    OUTLINE();
  }
  if (missing > 0 || s.hasConstant == 0) OUTLINE();
}

// The labels of the free predictors written downwards over their columns.
void ColumnHeads(const BestSubsetsState& s, WorkArea& WORK) {
  const INT4 f = s.freeCount;
  std::vector<std::string> labels;
  // At least two rows, because the fixed heading takes two lines even when the labels have one
  // character.
  INT4 rows = 2;
  for (INT4 i = 0; i < f; ++i) {
    labels.push_back(RightLabel(s.freeList[static_cast<size_t>(i)], WORK));
    rows = std::max(rows, static_cast<INT4>(Trimmed(labels.back()).size()));
  }
  for (INT4 r = 1; r <= rows; ++r) {
    if (r == rows) {
      mPutText("Vars   R-Sq   R-Sq    C-p         s   ");
    } else if (r == rows - 1) {
      OUTTAB(15);
      mPutText("Adj.");
    }
    OUTTAB(39);
    for (const std::string& label : labels) {
      // Labels end at position 7, so the last `rows` characters are printed from the top down:
      // with rows = 3 the positions are 5, 6 and 7, and shorter labels show blanks above.
      OUTCHAR(label[static_cast<size_t>(8 - rows + r - 1)]);
      OUTSKIP(1);
    }
    OUTLINE();
  }
  OUTLINE();
}

void SubsetLine(const BestSubsetsState& s, INT4 size, double rss, std::uint32_t code) {
  // q counts the coefficients of this subset's model. It cannot exceed the full model's count,
  // which BREGSSCP required to be below n, so n - q is at least 1 in the divisions below.
  const INT4 n = s.usedCount, q = s.includedCount + size + s.hasConstant;
  OUTINT(size, 4);
  if (s.totalSS > 0.0 && s.hasConstant == 1) {
    OUTREAL(100.0 * (1.0 - rss / s.totalSS), 7, 1);
    // With rss / totalSS = 0.2, n = 21 and q = 5, R-Sq is 80.0 and the adjusted value 100 * (1 -
    // 0.2 * 20 / 16) = 75.0. A poor model can make it negative, which is printed as 0.
    const double adjusted = 100.0 * (1.0 - (rss / s.totalSS) * (n - 1) / (n - q));
    OUTREAL(std::max(adjusted, 0.0), 7, 1);
  } else {
    mPutText("    ***    ***");
  }
  OUTSKIP(1);
  // An exact fit of the full model leaves no variance to divide by, hence the asterisks. For the
  // full model itself C-p equals q: with n = 21 and q = 5 it is 16 - 21 + 10 = 5.
  if (s.fullRSS > 0.0) {
    const double sigma2 = s.fullRSS / (n - s.fullCoefficients);
    OUTREAL(rss / sigma2 - n + 2.0 * q, 6, 1);
  } else {
    mPutText("   ***");
  }
  OUTSKIP(1);
  OUTFIXED(std::sqrt(rss / (n - q)), 9, 5);
  OUTSKIP(3);
  // Bit i belongs to freeList[i], the order of the heads. The fields before it take 4 + 7 + 7 + 1
  // + 6 + 1 + 9 + 3 = 38 characters, so the first mark falls in column 39 under its label.
  for (INT4 i = 0; i < s.freeCount; ++i) mPutText((code >> i) & 1U ? "X " : "  ");
  OUTLINE();
}

}  // namespace

void BREGPRT(BestSubsetsState& s, WorkArea& WORK) {
  Heading(s, WORK);
  ColumnHeads(s, WORK);
  // NVAR's maximum, or the default k, may exceed the free predictors when some are forced; bestRSS
  // has rows only up to f.
  s.maxFree = std::min(s.maxFree, s.freeCount);
  const INT4 b = s.bestCount;
  for (INT4 size = s.minFree; size <= s.maxFree; ++size) {
    for (INT4 r = 0; r < b; ++r) {
      const size_t at = static_cast<size_t>(size - 1) * b + r;
      // A size can have fewer subsets than b: size f has just one, so it gets one line even with b
      // = 2.
      if (s.bestRSS[at] == kMissingValue) break;
      SubsetLine(s, size, s.bestRSS[at], s.bestCode[at]);
    }
  }
  OUTLINE();
  OUTLINE();
}
