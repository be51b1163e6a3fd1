// The criteria table, the eigen analysis and the headings of the multivariate tests
// (see ManovaTests.h).
#include "stats/multivar/steps/ManovaTests.h"

#include <algorithm>
#include <cmath>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/EigenKernels.h"
#include "kernels/LinpackRoutines.h"
#include "kernels/NumberFields.h"
#include "kernels/PackedFactor.h"
#include "kernels/TailProbabilities.h"
#include "qvxmessages.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


// The constant is rounded to single precision first, so it differs slightly from the double
// 1.0E-6. Roots within this distance of zero count as rounding noise in MANTESTS.
constexpr double kZeroRoot = static_cast<double>(1.0E-6f);

size_t Z(INT4 v) { return static_cast<size_t>(v); }

// The packed SSCP matrix as a full p x p matrix by columns.
std::vector<double> Full(const double* packed, INT4 p) {
  std::vector<double> full(Z(p) * Z(p));
  INT4 at = 0;
  // The input is packed by rows, so a, b, c for p = 2 becomes a, b, b, c.
  for (INT4 i = 0; i < p; ++i)
    for (INT4 j = i; j < p; ++j, ++at) full[Z(i) + Z(j) * Z(p)] = full[Z(j) + Z(i) * Z(p)] = packed[at];
  return full;
}

// A = R^-T H R^-1 with R the Cholesky factor of E (packed into `factor`); false
// after an error line.
bool Symmetric(const double* H, const double* E, INT4 p, std::vector<double>& factor, std::vector<double>& A) {
  // With E = R'R, the roots of E^-1 H are those of the symmetric R^-T H R^-1, which a symmetric
  // eigenvalue routine can handle. For p = 1, H = 8 and E = 4, R is 2 and A is 8 / 2 / 2 = 2, the
  // same as H / E.
  std::vector<double> R = Full(E, p);
  INT4 info = 0;
  DPOFA(R.data(), p, p, info);
  if (info != 0) return mPutError("Problem with Cholesky of error matrix."), false;
  factor.assign(Z(p) * Z(p + 1) / 2, 0.0);
  // TRISOL takes the triangle packed by columns, and MANTESTS uses the same packed factor again to
  // convert the eigenvectors.
  for (INT4 j = 0; j < p; ++j)
    for (INT4 i = 0; i <= j; ++i) factor[Z(j) * Z(j + 1) / 2 + Z(i)] = R[Z(i) + Z(j) * Z(p)];
  const INT4 length = static_cast<INT4>(factor.size());
  const INT4 transposed = 2;
  std::vector<double> X = Full(H, p), row(Z(p));
  // First half: solving R'x = h for the columns of H turns X into R^-T H in place.
  for (INT4 c = 0; c < p; ++c) {
    TRISOL(transposed, factor.data(), length, p, X.data() + Z(c) * Z(p), info);
    if (info != 0) return mPutError("Problem with SOLVE."), false;
  }
  A.assign(Z(p) * Z(p), 0.0);
  // Second half: multiplying by R^-1 from the right equals solving with R' for the rows of X, so a
  // row is copied out, solved and stored. It is stored as a column of A, which makes no difference
  // because A is symmetric.
  for (INT4 i = 0; i < p; ++i) {
    for (INT4 c = 0; c < p; ++c) row[Z(c)] = X[Z(i) + Z(c) * Z(p)];
    TRISOL(transposed, factor.data(), length, p, row.data(), info);
    if (info != 0) return mPutError("Problem with SOLVE."), false;
    std::copy(row.begin(), row.end(), A.begin() + static_cast<std::ptrdiff_t>(Z(i) * Z(p)));
  }
  return true;
}

// One criterion line with its F approximation; false after error 26.
bool Criterion(const char* label, double statistic, double F, double df1, double df2, const char* stars) {
  // Fractional degrees of freedom are cut, not rounded, both for printing and for the tail
  // probability; F itself arrives computed with the uncut values.
  const INT4 d1 = static_cast<INT4>(std::trunc(df1)), d2 = static_cast<INT4>(std::trunc(df2));
  // The limits are the largest numbers that fit the 3- and 6-character fields below.
  if (d1 > 999 || d2 > 999999) return REPERR(msg::kValueOutOfBounds, sev::kSevere), false;
  std::string cell(label);
  // 17 characters is also the width of the first heading in Table, so the statistics start under
  // their own heading.
  cell.resize(17, ' ');
  mPutText(cell.c_str());
  OUTREAL(statistic, 14, 5);
  OUTSKIP(3);
  OUTREAL(F, 9, 3);
  OUTSKIP(3);
  mPutText("(");
  OUTINT(d1, 3);
  OUTCHAR(static_cast<char>(mFGetOutputListSeparator()));
  OUTINT(d2, 6);
  mPutText(")");
  OUTSKIP(2);
  // With no denominator degrees of freedom left there is no tail probability, and the stars take
  // its place.
  if (d2 <= 0)
    mPutText(stars);
  else
    OUTREAL(UPTAIL2(d1, d2, F), 5, 3);
  OUTLINE();
  return true;
}

// The criteria table; false after error 26.
bool Table(const ManovaEigen& e, INT4 p, INT4 q, INT4 dfE, const std::string& term) {
  // For 2 responses, 3 hypothesis and 20 error degrees of freedom: s = 2, m = 0, n = 8.5, r = 20,
  // u = 1 and t = sqrt(32 / 8) = 2. The lines then show (6, 38), (6, 36) and (6, 40) degrees of
  // freedom.
  const double P = p, Q = q, s = std::min(P, Q), m = (std::fabs(P - Q) - 1.0) / 2.0, n = (dfE - P - 1.0) / 2.0;
  const double r = dfE - (P - Q + 1.0) / 2.0, u = (P * Q - 2.0) / 4.0;
  // The condition keeps the denominator from being zero or negative, as with P = 1 and Q = 2,
  // where 1 + 4 - 5 = 0; t is then 1.
  const double t = P * P + Q * Q - 5.0 > 0.0 ? std::sqrt((P * P * Q * Q - 4.0) / (P * P + Q * Q - 5.0)) : 1.0;
  double wilks = 1.0, U = 0.0, V = 0.0;
  // The criteria need just the roots. Roots 1 and 0.25 give 0.5 * 0.8 = 0.4, 1 + 0.25 = 1.25 and
  // 0.5 + 0.2 = 0.7. A zero root changes none of them.
  for (double l : e.values) {
    wilks *= 1.0 / (1.0 + l);
    U += l;
    V += l / (1.0 + l);
  }
  OUTPAGE(8);
  MANHEAD(ManovaHeading::kTests, term, SscpKind::kPlain, static_cast<INT4>(s), m, n);
  mPutText("Criterion        Test Statistic   ");
  mPutText(s <= 2 ? "        F" : " Approx F");
  mPutText("            DF       P");
  OUTLINE();
  const double root = std::pow(wilks, 1.0 / t), lead = 2.0 * m + s + 1.0;
  // The calls are chained so that the first line that fails its bounds ends the table, and Roy's
  // line is not printed.
  if (!Criterion("Wilk's", wilks, (1.0 - root) / root * (r * t - 2.0 * u) / (P * Q), P * Q, r * t - 2.0 * u,
                 "   **") ||
      !Criterion("Lawley-Hotelling", U, 2.0 * (s * n + 1.0) * U / (s * s * lead), s * lead, 2.0 * (s * n + 1.0),
                 "**") ||
      !Criterion("Pillai's", V, (2.0 * n + s + 1.0) * V / (lead * (s - V)), s * lead, s * (2.0 * n + s + 1.0), "**"))
    return false;
  mPutText("Roy's            ");
  // The roots arrive in descending order, so the front one is the largest. This line has no F or
  // probability.
  OUTREAL(e.values.empty() ? 0.0 : e.values.front(), 14, 5);
  OUTLINE();
  OUTLINE();
  return true;
}

}  // namespace

namespace {

// A column's label without its trailing blanks.
std::string ColumnLabel(INT4 column, WorkArea& WORK) {
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, -1, WORK, WORK);
  std::string label(text, 8);
  // For an entirely blank label the search returns npos, and npos + 1 wraps to 0, so the whole
  // string is erased and the result is empty.
  label.erase(label.find_last_not_of(' ') + 1);
  return label;
}

}  // namespace

std::string mManovaTermName(const std::vector<INT4>& factors, const std::vector<std::pair<INT4, INT4>>& covariates,
                            const std::vector<INT4>& nesting, WorkArea& WORK) {
  std::string name;
  const auto join = [&name](const std::string& label, const char* separator) {
    // No separator goes at the start or right after the opening parenthesis. Factors A and B,
    // covariate X with power 2 and nesting in C and D give "A*B*X*X(C D)".
    if (!name.empty() && name.back() != '(') name += separator;
    name += label;
  };
  for (INT4 f : factors) join(ColumnLabel(f, WORK), "*");
  for (const auto& [column, power] : covariates)
    for (INT4 k = 0; k < power; ++k) join(ColumnLabel(column, WORK), "*");
  if (nesting.empty()) return name;
  name += "(";
  for (INT4 f : nesting) join(ColumnLabel(f, WORK), " ");
  return name + ")";
}

void MANHEAD(ManovaHeading form, const std::string& term, SscpKind kind, INT4 s, double m, double n) {
  // Indexed by the heading's enum value less 1, so the order here must follow the enum. The two
  // notes share their opening and differ in the text after the term.
  static const char* const kLead[] = {"MANOVA for ", "SSCP Matrix ", "EIGEN Analysis for ", "* NOTE * The MANOVA tests for ",
                                      "* NOTE * The MANOVA tests for "};
  mPutText(kLead[static_cast<int>(form) - 1]);
  if (form == ManovaHeading::kSscp) {
    if (kind == SscpKind::kAdjusted) mPutText("(adjusted) ");
    if (kind == SscpKind::kSequential) mPutText("(sequential) ");
    mPutText("for ");
  }
  mPutText(term.c_str());
  switch (form) {
    case ManovaHeading::kTests:
      // Puts "s = " after 32 characters whatever the length of the term name. "MANOVA for " is 11
      // characters, so a 5-character name is followed by 16 blanks, and one of 21 or more moves
      // the values to a new line.
      if (mOutputLine().Column - 1 >= 32) {
        OUTLINE();
        OUTSKIP(32);
      } else {
        OUTSKIP(32 - (mOutputLine().Column - 1));
      }
      mPutText("s = ");
      OUTINT(s, 2);
      mPutText("    m = ");
      OUTREAL(m, 4, 1);
      mPutText("    n = ");
      OUTREAL(n, 7, 1);
      break;
    case ManovaHeading::kNoErrorTerm:
      mPutText(" cannot be done.");
      OUTLINE();
      mPutText("         There is no appropriate error term.");
      break;
    case ManovaHeading::kTooFewErrorDf:
      mPutText(" cannot be done.");
      OUTLINE();
      mPutText("         Degrees of freedom for error is less");
      mPutText(" than the number of responses.");
      break;
    default: break;
  }
  // One call ends the heading, the other leaves an empty line under it.
  OUTLINE();
  OUTLINE();
}

bool MANTESTS(INT4 p, const double* H, const double* E, INT4 q, INT4 dfE, bool tests, const std::string& term,
              ManovaEigen& eigen) {
  std::vector<double> factor, A;
  // Besides A this yields the packed Cholesky factor of E, which the conversion of the
  // eigenvectors below needs.
  if (!Symmetric(H, E, p, factor, A)) return false;
  std::vector<double> d(Z(p)), sub(Z(p)), V(Z(p) * Z(p));
  INT4 ierr = 0;
  TRED2(p, p, A.data(), d.data(), sub.data(), V.data());
  TQL2(p, p, d.data(), sub.data(), V.data(), ierr);
  if (ierr != 0) return mPutError("Calculation of eigenvalues impossible."), false;
  // The roots cannot be negative when H is a sum of squares, so small negative values are rounding
  // and become 0, as do small positive ones. A root below the band, such as -0.01, stops the
  // calculation.
  for (double& l : d) {
    if (l < -kZeroRoot) return mPutError("Negative eigenvalue."), false;
    if (l < kZeroRoot) l = 0.0;
  }
  const INT4 length = static_cast<INT4>(factor.size()), direct = 1;
  // The vectors so far belong to A. Solving Rv = w turns them into eigenvectors of E^-1 H, and as
  // the w have length 1, the results are scaled so that v'Ev = 1.
  for (INT4 c = 0; c < p; ++c) {
    INT4 info = 0;
    TRISOL(direct, factor.data(), length, p, V.data() + Z(c) * Z(p), info);
    if (info != 0) return mPutError("Problem with SOLVE."), false;
  }
  // TQL2 delivers the roots in ascending order. Values and vector columns are reversed alike so
  // that root c still belongs to column c, which Table and MANEIGEN rely on.
  eigen.values.assign(d.rbegin(), d.rend());
  eigen.vectors.clear();
  for (INT4 c = p - 1; c >= 0; --c)
    eigen.vectors.insert(eigen.vectors.end(), V.begin() + static_cast<std::ptrdiff_t>(Z(c) * Z(p)),
                         V.begin() + static_cast<std::ptrdiff_t>(Z(c + 1) * Z(p)));
  // When only the eigen analysis is wanted, the caller gets the roots and vectors without a table.
  if (!tests) return true;
  return Table(eigen, p, q, dfE, term);
}

namespace {

INT4 Decimals(double high, double low) {
  INT4 before = 0;
  // The count returned through `before` is not needed here and is dropped.
  return multivar::SetDecimals(high, low, 6, before);
}

}  // namespace

void MANEIGEN(const ManovaEigen& eigen, const std::vector<INT4>& responses, const std::string& term,
              WorkArea& WORK) {
  const INT4 p = static_cast<INT4>(eigen.values.size());
  // Rounds up to blocks of six columns: 6 responses give one block, 7 give two.
  const INT4 blocks = (p + 5) / 6;
  OUTPAGE((p + 7) * blocks + 6);
  MANHEAD(ManovaHeading::kEigen, term);
  double total = 0.0;
  for (double l : eigen.values) total += l;
  // If all roots are zero the proportions are undefined. The heading has been written by then, and
  // the caller learns of the error from the error state, as nothing is returned.
  if (total == 0.0) return REPERR(msg::kDivisionByZero, sev::kSevere);
  std::vector<double> proportion(Z(p)), cumulative(Z(p));
  double running = 0.0;
  for (INT4 c = 0; c < p; ++c) {
    // Roots 3 and 1 give proportions 0.75 and 0.25 and cumulative shares 0.75 and 1.
    running += eigen.values[Z(c)];
    proportion[Z(c)] = eigen.values[Z(c)] / total;
    cumulative[Z(c)] = running / total;
  }
  for (INT4 first = 0; first < p; first += 6) {
    const INT4 last = std::min(first + 6, p);
    std::vector<INT4> d, e;
    for (INT4 c = first; c < last; ++c) {
      const double a = eigen.values[Z(c)], b = proportion[Z(c)], k = cumulative[Z(c)];
      // The root, its proportion and its cumulative share use one number of decimals per column,
      // so that their decimal points line up. The vector below gets its own, from its largest and
      // smallest element.
      d.push_back(Decimals(std::max({a, b, k}), std::min({a, b, k})));
      const auto v = eigen.vectors.begin() + static_cast<std::ptrdiff_t>(Z(c) * Z(p));
      e.push_back(Decimals(*std::max_element(v, v + p), *std::min_element(v, v + p)));
    }
    const std::vector<double>* rows[] = {&eigen.values, &proportion, &cumulative};
    const char* labels[] = {"Eigenvalue", "Proportion", "Cumulative"};
    for (int k = 0; k < 3; ++k) {
      mPutText(labels[k]);
      for (INT4 c = first; c < last; ++c) {
        OUTSKIP(2);
        OUTREAL((*rows[k])[Z(c)], 8, d[Z(c - first)]);
      }
      OUTLINE();
    }
    OUTLINE();
    // The 12 characters here equal the 8-character label plus 2 and 2 blanks in the rows, and the
    // 10-character captions plus 2 above, so the 8-character numbers share the same columns.
    mPutText("Eigenvector ");
    for (INT4 c = first; c < last; ++c) {
      OUTINT(c + 1, 8);
      OUTSKIP(2);
    }
    OUTLINE();
    for (INT4 r = 0; r < p; ++r) {
      char label[9] = "        ";
      VARLBL(VT_COL, responses[Z(r)], FSTRING{label, 8}, 0, 8, 1, -1, WORK, WORK);
      OUTCHARS(label, 8);
      OUTSKIP(2);
      for (INT4 c = first; c < last; ++c) {
        OUTSKIP(2);
        // The vectors lie one after another, p elements to a root, in the order of `values`; r
        // picks the response.
        OUTREAL(eigen.vectors[Z(r) + Z(c) * Z(p)], 8, e[Z(c - first)]);
      }
      OUTLINE();
    }
    OUTLINE();
  }
  OUTLINE();
}
