// The printed tables of correspondence analysis: the two-way table printer (the
// contingency table, profiles, expected frequencies, residuals, chi-square
// distances, relative inertias, and MCA's indicator and Burt tables), the
// principal inertias with their histogram, the contribution tables of rows,
// columns and supplementary points, and the listing of the supplementary counts.
//
// Every table begins with the current line ended (an empty line when nothing is
// pending), its heading and an empty line. Points are labelled by the first 8
// characters of their row of a name column, or by a generated label. Matrices are
// held by columns.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The settings of one two-way table.
struct CaTableLayout {
  const char* heading = "";
  INT4 rowNames = 0;           // name column of the rows, 0 none
  INT4 columnNames = 0;        // name column of the columns, 0 none
  bool marginColumn = false;   // a margin column after the last table column
  bool marginRow = false;      // a margin row under the rows
  bool grandTotal = false;     // the grand total under the margin column
  INT4 decimals = 0;           // 0: whole numbers (truncated), else that many decimals
  INT4 kind = 0;               // the margins' name: 1 "Total", 2 "Mass"
};

// The table in blocks of six columns; the margin column printed in the last block
// (alone in it when the column count is a multiple of 6).
void CATABLE(INT4 rows, INT4 columns, const double* table, const CaTableLayout& layout, const double* rowMargins,
             const double* columnMargins, double grandTotal, WorkArea& WORK);

// The principal inertias (largest first) with their shares of T, cumulative shares
// and a histogram of stars; kind 1 analyses a contingency table, 2 an indicator
// matrix.
void CAINERTIA(INT4 kind, const std::vector<double>& lambda, double T);

// Which table a set of points is printed in: its heading, labels and layout.
enum class CaPointTable { kRows, kColumns, kSupplementaryRows, kSupplementaryColumns, kMcaSupplementary };

// The points of one contribution table: count, masses w, shares of the total inertia
// (the Inert column), absolute inertias a, and principal coordinates f (count x q).
struct CaPoints {
  INT4 count = 0;
  const double* mass = nullptr;
  const double* share = nullptr;
  const double* inertia = nullptr;
  const double* coordinates = nullptr;
};

// Qual, Mass, Inert and, for each of the q components, Coord, Corr and Contr of the
// points: Qual = sum over k of w f^2 / a, Corr = w f^2 / a (printed "*" for a point
// without inertia), Contr = w f^2 / lambda.
void CaContributions(CaPointTable table, const CaPoints& points, INT4 q, INT4 names, const std::vector<double>& lambda,
                     WorkArea& WORK);

// The counts of the supplementary rows (kind 1) or columns (kind 2), the categories
// of the other dimension (`length` of them, named by `otherNames`) across, in
// blocks of six.
void CASUPLIST(INT4 kind, const std::vector<INT4>& list, INT4 length, INT4 names, INT4 otherNames, WorkArea& WORK);

// Moves the trailing blanks of an 8-character name to its front.
void CARJUST(char* name);

// Ends the current line, writes the heading and an empty line.
void mCaHeading(const char* heading);
