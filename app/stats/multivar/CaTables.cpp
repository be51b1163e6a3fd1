// The printed tables of correspondence analysis (see CaTables.h).
#include "stats/multivar/CaTables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "compute/WorkText.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "qvxconsts.h"
#include "stats/multivar/CaCompute.h"
#include "stats/multivar/steps/MultivarSupport.h"

namespace {


constexpr INT4 kBlock = 6;  // table columns in one block

size_t At(INT4 i, INT4 j, INT4 rows) { return static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(rows); }

// Row `row` of the name column: its first 8 characters, blank-padded.
std::string Name(INT4 column, INT4 row, WorkArea& WORK) {
  char text[9] = "        ";
  TXTGET(row, column, 8, FSTRING{text, 8}, WORK);
  return std::string(text, 8);
}

// The label right-aligned (or left-aligned) in `width` characters; a wider label
// takes the room it needs.
void Aligned(const std::string& label, INT4 width, bool right) {
  const INT4 pad = std::max(width - static_cast<INT4>(label.size()), 0);
  if (right) OUTSKIP(pad);
  mPutText(label.c_str());
  if (!right) OUTSKIP(pad);
}

// The word followed by the number, aligned in `width` characters.
void Padded(const char* word, INT4 number, INT4 width, bool right) {
  Aligned(word + std::to_string(number), width, right);
}

// A 10-character head: 2 blanks and the right-justified name, or the word and the
// number right-aligned.
void Head(INT4 names, INT4 number, const char* word, WorkArea& WORK) {
  if (names == 0) return Padded(word, number, 10, true);
  std::string name = Name(names, number, WORK);
  CARJUST(name.data());
  OUTSKIP(2);
  OUTCHARS(name.data(), 8);
}

// A 10-character label: the name and 2 blanks, or the word and the number
// left-aligned.
void RowLabel(INT4 names, INT4 number, const char* word, WorkArea& WORK) {
  if (names == 0) return Padded(word, number, 10, false);
  OUTCHARS(Name(names, number, WORK).c_str(), 8);
  OUTSKIP(2);
}

// A value of a two-way table: a whole number truncated towards zero, or a fixed
// number of decimals, in 10 characters.
void Value(double x, INT4 decimals) {
  if (decimals > 0) return OUTREAL(x, 10, decimals);
  OUTREAL(std::trunc(x) + static_cast<double>(0.1f), 10, 0);
}

void Stars(INT4 count) {
  for (INT4 s = 0; s < count; ++s) OUTCHAR('*');
}

// ------------------------------------------------------------ contribution tables

struct PointLayout {
  INT4 lead;                // blanks before the first block's component line
  const char* head;         // the first block's head before the component columns
  INT4 furtherLead;         // blanks before the further blocks' component line
  const char* furtherHead;  // the further blocks' head before the component columns
  bool wideNumbers;         // further blocks: a component above 99 shown as 2 blanks
};

PointLayout LayoutOf(CaPointTable table) {
  switch (table) {
    case CaPointTable::kRows:
    case CaPointTable::kColumns:
      return {37, "  ID Name        Qual   Mass  Inert", 14, "  ID Name     ", true};
    case CaPointTable::kSupplementaryRows:
      return {36, "  ID Name       Qual   Mass  Inert", 13, "  ID Name    ", true};
    case CaPointTable::kSupplementaryColumns:
      return {36, "  ID Name       Qual   Mass  Inert", 13, "  ID Name    ", false};
    default:
      return {34, "ID Name       Qual   Mass  Inert", 11, "ID Name    ", false};
  }
}

const char* HeadingOf(CaPointTable table) {
  switch (table) {
    case CaPointTable::kRows: return "Row Contributions";
    case CaPointTable::kColumns: return "Column Contributions";
    case CaPointTable::kSupplementaryRows: return "Supplementary Rows";
    default: return "Supplementary Columns";
  }
}

// The point's number: I4 and a blank up to `widest`, else 5 blanks.
void Number(INT4 number, INT4 widest) {
  if (number > widest) return OUTSKIP(5);
  OUTINT(number, 4);
  OUTSKIP(1);
}

// "Column" and the number: a field of 1 and 2 blanks up to 9, of 2 and a blank up
// to 99, of 3 up to 999, of 4 up to 9999, else 3 blanks.
void ColumnName(INT4 number) {
  mPutText("Column");
  if (number > 9999) return OUTSKIP(3);
  const INT4 digits = number <= 9 ? 1 : number <= 99 ? 2 : number <= 999 ? 3 : 4;
  OUTINT(number, digits);
  OUTSKIP(std::max(3 - digits, 0));
}

// "Suprow" or "Supcol" and the number in 8 characters: a field of 1 and a blank up
// to 9, of 2 up to 99, else 2 blanks (MCA: a field of 3 up to 999).
void SupplementaryName(const char* word, INT4 number, INT4 widest) {
  mPutText(word);
  if (number <= 9) {
    OUTINT(number, 1);
    OUTSKIP(1);
  } else if (number <= 99) {
    OUTINT(number, 2);
  } else if (number <= widest) {
    OUTINT(number, 3);
  } else {
    OUTSKIP(2);
  }
}

// The number and the name field of point p (from 1).
void PointLabel(CaPointTable table, INT4 p, INT4 names, WorkArea& WORK) {
  const bool named = names != 0;
  switch (table) {
    case CaPointTable::kRows:
      Number(p, 9999);
      if (named) {
        OUTCHARS(Name(names, p, WORK).c_str(), 8);
      } else {
        mPutText("Row");
        if (p <= 9999) OUTINT(p, 0);
      }
      return OUTTAB(15);
    case CaPointTable::kColumns:
      Number(p, 9999);
      if (!named) return ColumnName(p);
      OUTCHARS(Name(names, p, WORK).c_str(), 8);
      return OUTSKIP(1);
    case CaPointTable::kSupplementaryRows:
    case CaPointTable::kSupplementaryColumns: {
      const bool rows = table == CaPointTable::kSupplementaryRows;
      Number(p, rows ? 9999 : 99);
      if (named) return OUTCHARS(Name(names, p, WORK).c_str(), 8);
      return SupplementaryName(rows ? "Suprow" : "Supcol", p, 99);
    }
    default:
      OUTINT(p, 2);
      OUTSKIP(1);
      if (named) return OUTCHARS(Name(names, p, WORK).c_str(), 8);
      return SupplementaryName("Supcol", p, 999);
  }
}

struct PointValues {
  const CaPoints& points;
  const std::vector<double>& lambda;
  double f(INT4 p, INT4 k) const { return points.coordinates[At(p, k, points.count)]; }
  double part(INT4 p, INT4 k) const { return points.mass[p] * f(p, k) * f(p, k); }
  bool inert(INT4 p) const { return points.inertia[p] > 0.0; }
  double corr(INT4 p, INT4 k) const { return inert(p) ? part(p, k) / points.inertia[p] : kMissingValue; }
  double contr(INT4 p, INT4 k) const { return part(p, k) / lambda[static_cast<size_t>(k)]; }
  void component(INT4 p, INT4 k) const {
    OUTREAL(f(p, k), 7, 3);
    OUTREAL(corr(p, k), 7, 3);
    OUTREAL(contr(p, k), 7, 3);
  }
};

void ComponentColumns(INT4 count) {
  for (INT4 k = 0; k < count; ++k) mPutText("  Coord   Corr  Contr");
}

void FirstBlock(CaPointTable table, const PointValues& v, INT4 q, INT4 names, WorkArea& WORK) {
  const PointLayout layout = LayoutOf(table);
  const INT4 shown = std::min(q, 2);
  OUTSKIP(layout.lead);
  mPutText("----Component 1----");
  if (shown > 1) mPutText("  ----Component 2----");
  OUTLINE();
  mPutText(layout.head);
  ComponentColumns(shown);
  OUTLINE();
  for (INT4 p = 0; p < v.points.count; ++p) {
    PointLabel(table, p + 1, names, WORK);
    double quality = 0.0;
    for (INT4 k = 0; k < q; ++k) quality += v.part(p, k);
    OUTREAL(v.inert(p) ? quality / v.points.inertia[p] : kMissingValue, 7, 3);
    OUTREAL(v.points.mass[p], 7, 3);
    OUTREAL(v.points.share[p], 7, 3);
    for (INT4 k = 0; k < shown; ++k) v.component(p, k);
    OUTLINE();
  }
}

void FurtherBlock(CaPointTable table, const PointValues& v, INT4 first, INT4 last, INT4 names, WorkArea& WORK) {
  const PointLayout layout = LayoutOf(table);
  OUTLINE();
  OUTSKIP(layout.furtherLead);
  for (INT4 k = first; k <= last; ++k) {
    mPutText("  ----Component");
    if (layout.wideNumbers && k > 99)
      OUTSKIP(2);
    else
      OUTINT(k, 2);
    mPutText("----");
  }
  OUTLINE();
  mPutText(layout.furtherHead);
  ComponentColumns(last - first + 1);
  OUTLINE();
  for (INT4 p = 0; p < v.points.count; ++p) {
    PointLabel(table, p + 1, names, WORK);
    for (INT4 k = first; k <= last; ++k) v.component(p, k - 1);
    OUTLINE();
  }
}

}  // namespace

void mCaHeading(const char* heading) {
  OUTLINE();
  mPutText(heading);
  OUTLINE();
  OUTLINE();
}

void CARJUST(char* name) {
  INT4 length = 8;
  while (length > 0 && name[length - 1] == ' ') --length;
  if (length == 0 || length == 8) return;
  std::copy_backward(name, name + length, name + 8);
  std::fill(name, name + 8 - length, ' ');
}

void CATABLE(INT4 rows, INT4 columns, const double* table, const CaTableLayout& layout, const double* rowMargins,
             const double* columnMargins, double grandTotal, WorkArea& WORK) {
  mCaHeading(layout.heading);
  const INT4 margin = layout.marginColumn ? 1 : 0;
  const INT4 blocks = (margin + columns + kBlock - 1) / kBlock;
  const char* marginName = layout.kind == 1 ? "Total" : "Mass";
  for (INT4 b = 0; b < blocks; ++b) {
    const INT4 first = b * kBlock, last = std::min(first + kBlock, columns);
    const bool withMargin = margin != 0 && b == blocks - 1;
    if (b > 0) OUTLINE();
    OUTPAGE(rows + 2);
    OUTSKIP(10);
    for (INT4 j = first; j < last; ++j) Head(layout.columnNames, j + 1, "Column", WORK);
    if (withMargin) Aligned(marginName, 10, true);
    OUTLINE();
    for (INT4 i = 0; i < rows; ++i) {
      RowLabel(layout.rowNames, i + 1, "Row", WORK);
      for (INT4 j = first; j < last; ++j) Value(table[At(i, j, rows)], layout.decimals);
      if (withMargin) Value(rowMargins[i], layout.decimals);
      OUTLINE();
    }
    if (!layout.marginRow) continue;
    mPutText(layout.kind == 1 ? "Total     " : "Mass      ");
    for (INT4 j = first; j < last; ++j) Value(columnMargins[j], layout.decimals);
    if (withMargin && layout.grandTotal) Value(grandTotal, layout.decimals);
    OUTLINE();
  }
}

void CAINERTIA(INT4 kind, const std::vector<double>& lambda, double T) {
  mCaHeading(kind == 1 ? "Analysis of Contingency Table" : "Analysis of Indicator Matrix");
  const INT4 K = static_cast<INT4>(lambda.size());
  OUTPAGE(K + 2);
  mPutText("Axis     Inertia  Proportion  Cumulative  Histogram  ");
  OUTLINE();
  double cumulative = 0.0;
  for (INT4 k = 0; k < K; ++k) {
    const double l = lambda[static_cast<size_t>(k)];
    cumulative += l;
    OUTINT(k + 1, 4);
    OUTSKIP(2);
    OUTREAL(l, 10, 4);
    OUTSKIP(2);
    OUTREAL(l / T, 10, 4);
    OUTSKIP(2);
    OUTREAL(cumulative / T, 10, 4);
    OUTSKIP(2);
    Stars(k == 0 ? 30 : static_cast<INT4>(std::trunc(30.0 * l / lambda[0])));
    OUTLINE();
  }
  mPutText("Total ");
  OUTREAL(T, 10, 4);
  OUTLINE();
}

void CaContributions(CaPointTable table, const CaPoints& points, INT4 q, INT4 names, const std::vector<double>& lambda,
                     WorkArea& WORK) {
  mCaHeading(HeadingOf(table));
  const PointValues values{points, lambda};
  OUTPAGE(points.count + 2);
  FirstBlock(table, values, q, names, WORK);
  for (INT4 first = 3; first <= q; first += 3) {
    OUTPAGE(points.count + 3);
    FurtherBlock(table, values, first, std::min(first + 2, q), names, WORK);
  }
}

void CASUPLIST(INT4 kind, const std::vector<INT4>& list, INT4 length, INT4 names, INT4 otherNames, WorkArea& WORK) {
  const bool rows = kind == 1;
  const std::vector<double> counts = CaColumns(list, length, WORK);
  const INT4 count = static_cast<INT4>(list.size());
  for (INT4 first = 0; first < length; first += kBlock) {
    const INT4 last = std::min(first + kBlock, length);
    if (first > 0) OUTLINE();
    OUTPAGE(count + 1);
    OUTSKIP(10);
    for (INT4 j = first; j < last; ++j) Head(otherNames, j + 1, rows ? "Column" : "Row", WORK);
    OUTLINE();
    for (INT4 s = 0; s < count; ++s) {
      RowLabel(names, s + 1, rows ? "Suprow" : "Supcol", WORK);
      for (INT4 j = first; j < last; ++j) Value(counts[At(j, s, length)], 0);
      OUTLINE();
    }
  }
}
