// The matrices of the multivariate tests and the lines that describe an error term
// (see Manova.h).
#include <algorithm>
#include <cmath>

#include "interp/NumberFormat.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "stats/multivar/steps/Manova.h"
#include "stats/multivar/steps/MultivarSupport.h"

namespace {


size_t Z(INT4 v) { return static_cast<size_t>(v); }

void KindWord(SscpKind kind) {
  if (kind == SscpKind::kAdjusted) mPutText("(adjusted) ");
  if (kind == SscpKind::kSequential) mPutText("(sequential) ");
}

// One signed item of an error description; a name that would pass the output
// width starts a new line.
void Item(double coefficient, const std::string& name, bool first) {
  // A leading positive item gets no sign, while a leading negative one still shows its minus.
  if (coefficient < 0.0)
    mPutText(" - ");
  else if (!first)
    mPutText(" + ");
  // A coefficient of 1 or -1 prints as the bare name; -0.5 gives the minus sign, then 0.5 with two
  // decimals, "*" and the name.
  if (std::fabs(coefficient) != 1.0) {
    OUTREAL(std::fabs(coefficient), 6, 2);
    mPutText("*");
  }
  // Only the name is tested for room, so a sign and coefficient already written stay on the line
  // above.
  if (OUTFITS(static_cast<INT4>(name.size())) == 0) OUTLINE();
  mPutText(name.c_str());
}

}  // namespace

void MANERRTX(ManovaErrorText form, const ManovaErrorTerms& error, SscpKind kind) {
  switch (form) {
    case ManovaErrorText::kSscp:
      mPutText("SSCP Matrix ");
      KindWord(kind);
      mPutText("for Error");
      // A plain error term has no combination to spell out, so the heading ends here with its
      // empty line.
      if (error.plain) {
        OUTLINE();
        OUTLINE();
        return;
      }
      mPutText(" = ");
      break;
    case ManovaErrorText::kTests: mPutText("These tests use error term = "); break;
    case ManovaErrorText::kCollinear: mPutText("The error matrix is "); break;
  }
  bool first = true;
  for (const auto& [name, coefficient] : error.terms) {
    Item(coefficient, name, first);
    first = false;
  }
  // The residual comes last; with no other terms `first` is still true and "Error" opens the list
  // without a plus.
  if (error.residual) Item(error.residualCoefficient, "Error", first);
  OUTLINE();
  OUTLINE();
}

// Unpacks the triangle, reserves page space, writes the heading that `what` selects, then prints
// the matrix in blocks of six columns. For kError title.error is dereferenced and must be set.
void SSCPPRT(SscpWhat what, const SscpTitle& title, const std::vector<double>& packed,
             const std::vector<INT4>& responses, WorkArea& WORK) {
  const INT4 p = static_cast<INT4>(responses.size());
  std::vector<double> full(Z(p) * Z(p));
  size_t at = 0;
  // Packed elements come row by row and go to both triangles; with p = 3, packed[3] is element (2,
  // 2), stored at 1 + 1 * 3 = 4.
  for (INT4 i = 0; i < p; ++i)
    for (INT4 j = i; j < p; ++j, ++at) full[Z(i) + Z(j) * Z(p)] = full[Z(j) + Z(i) * Z(p)] = packed[at];
  // Rounds up: 6 responses give 11 / 6 = 1 block, 7 give 12 / 6 = 2.
  const INT4 blocks = (p + 5) / 6;
  const bool ownTitle = what == SscpWhat::kPartial || (what == SscpWhat::kError && title.error->plain);
  // A block takes p + 2 lines: labels, p rows and an empty line. One more closes the matrix, and
  // the title adds 2, or 6 where the heading may be longer. Seven partial correlations ask for 9 *
  // 2 + 1 + 2 = 21.
  OUTPAGE((p + 2) * blocks + 1 + (ownTitle ? 2 : 6));
  if (what == SscpWhat::kHypothesis) MANHEAD(ManovaHeading::kSscp, title.term, title.kind);
  if (what == SscpWhat::kError) MANERRTX(ManovaErrorText::kSscp, *title.error, title.kind);
  if (what == SscpWhat::kPartial) {
    mPutText("Partial Correlations for the Error SSCP Matrix");
    OUTLINE();
    OUTLINE();
  }
  // Each column's decimals: its largest value with 6 digits and its smallest with
  // 4, at most 6; partial correlations 5.
  std::vector<INT4> decimals(Z(p), 5);
  if (what != SscpWhat::kPartial)
    for (INT4 j = 0; j < p; ++j) {
      const auto column = full.begin() + static_cast<std::ptrdiff_t>(Z(j) * Z(p));
      INT4 before = 0;
      // The extremes are signed, so a column with only negative values passes 0 as its largest.
      // Both triangles must be filled by now, since the whole column is scanned.
      decimals[Z(j)] = multivar::SetDecimals(std::max(0.0, *std::max_element(column, column + p)),
                                             std::min(1.0e20, *std::min_element(column, column + p)), 6, before);
    }
  for (INT4 first = 0; first < p; first += 6) {
    const INT4 last = std::min(first + 6, p);
    // Leaves the width of the row label, so each column label stands over its numbers, both 8 wide
    // after 2 blanks.
    OUTSKIP(8);
    for (INT4 j = first; j < last; ++j) {
      OUTSKIP(2);
      multivar::Label(responses[Z(j)], WORK);
    }
    OUTLINE();
    for (INT4 i = 0; i < p; ++i) {
      multivar::Label(responses[Z(i)], WORK);
      for (INT4 j = first; j < last; ++j) {
        OUTSKIP(2);
        OUTREAL(full[Z(i) + Z(j) * Z(p)], 8, decimals[Z(j)]);
      }
      OUTLINE();
    }
    OUTLINE();
  }
  OUTLINE();
}
