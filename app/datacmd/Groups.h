// Groups of rows: a list of worksheet rows divided by the values of one or more
// grouping columns, as the commands with a BY-style option need them (SPLIT; the
// tallies and proportion tests of the basic statistics).
//
// GroupVariable holds the distinct values of one grouping column, each with a value
// index from 0 to value count - 1:
// - a text column with a value order of its own: the listed texts that occur first,
//   in the list's order, then the other texts in text order;
// - a text column in worksheet order: in order of first appearance in the row list;
// - a text column without a value order: in text order (the base library's string
//   comparison);
// - a numeric or date/time column: ascending; the missing value (the largest value
//   the worksheet stores) is an ordinary value and comes last. A numeric column
//   never carries a value order; when one does, the check "MFALSE" fails and its
//   list (if any) comes first, else the order of first appearance.
// A further column pooled into the same GroupVariable (mAddColumn without starting
// afresh) adds its values: in the sorted orders every value is indexed afresh; in
// the others the values already held keep their indexes and the new ones take the
// next indexes in the rule's order, so the indexes stay distinct.
//
// Groups numbers every combination of one value of each grouping column, the first
// column most significant: group = sum over columns c of index_c x (product of the
// value counts of the columns after c). Combinations that hold no row are groups
// without rows. Each group keeps its rows in the order of the row list.
//
// The consistency checks (the base library's non-fatal assertion, named by the
// condition that must hold) never let anything be read or written out of range: a
// row past the column is skipped, a group or column out of range gives an empty
// answer (0, the missing value, an empty text).
//
// Groups keeps pointers to the grouping columns, which must outlive it.
#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "kernels/String.h"
#include "qvxtypes.h"
#include "worksheet/WorkVariableData.h"

class WorkVariable;

class GroupVariable {
 public:
  // The value index of a row whose value the variable does not hold.
  static constexpr INT4 kNoIndex = 2147000000;
  // The longest value text.
  static constexpr INT4 kValueTextSize = 80;

  // Takes the column's values at the listed rows (from 1). Starting afresh, or with
  // no column yet, the column replaces the one held and the values are forgotten;
  // otherwise the column must have the held column's data type.
  void mAddColumn(WorkVariable* column, std::span<const INT4> rows, MBOOL startAfresh);

  INT4 mGetValueCt() const;
  bool mIsText() const { return m_bText; }
  // The index of the value the held column has at the row; kNoIndex when none.
  INT4 mGetValueIndex(INT4 row) const;
  // The value of an index: the number (the missing value for a text variable or an
  // index out of range), or the text (empty for a numeric variable or out of range).
  double mGetNumericValue(INT4 index) const;
  String mGetTextValue(INT4 index) const;
  // The value's text fitted to width with the alignment (FMT_LEFT, FMT_CENTER or
  // FMT_RIGHT of the base library): a text as stored, a missing number as "*", a
  // date/time value in its column's display format (read from the current
  // worksheet's column of that number), any other number in the layout that fits all
  // the variable's numbers with 6 significant digits within the width.
  String mGetValueText(INT4 index, INT4 width, UINT4 alignment);

  // Same data type, same values in the same order.
  bool operator==(const GroupVariable& other) const;

  WorkVariable* mGetColumn() const { return m_pColumn; }

 private:
  void mReindexSorted();
  void mAppendInOrder(const std::vector<INT4>& newIndexOrder);
  void mRebuildLookups();
  String mNumberText(double value, INT4 width);

  WorkVariable* m_pColumn = nullptr;
  bool m_bText = false;
  std::map<double, INT4> m_mapNumericValues;
  std::map<String, INT4, TextOrderLess> m_mapTextValues;
  // The values by index.
  std::vector<double> m_vecNumbers;
  std::vector<String> m_vecTexts;
  // The digits cache: the common number layout and the width it was chosen for.
  bool m_bDigitsKnown = false;
  INT4 m_i4DigitsWidth = 0;
  INT4 m_i4Digits = 0;
  INT4 m_i4Decimals = 0;
};

class Groups {
 public:
  // The most groups a 32-bit group number can name.
  static constexpr std::int64_t kMostGroups = 2147483647;

  // Builds the values of each column over the rows, then, unless the number of
  // combinations exceeds mostGroups, the groups and their rows. Result 1 when the
  // groups were built; 0 when there were too many (mGetCombinationCt tells how
  // many: no group then has rows) or no column was given ("m_i4GroupVarCt > 0").
  MBOOL mBuild(const std::vector<WorkVariable*>& columns, std::span<const INT4> rows,
               std::int64_t mostGroups = kMostGroups);

  // The product of the value counts, counted in 64 bits.
  std::int64_t mGetCombinationCt() const { return m_i8CombinationCt; }
  // The number of groups (the product of the value counts, at most kMostGroups).
  INT4 mGetGroupCt() const { return m_i4GroupCt; }
  INT4 mGetGroupVarCt() const { return m_i4GroupVarCt; }
  INT4 mGetValueCt(INT4 column) const;
  INT4 mGetGroupRowCt(INT4 group) const;
  // Copies the group's rows into the list; their count.
  INT4 mGetGroupRows(INT4 group, std::vector<INT4>& rows) const;
  // The value index of the column within the group; -1 out of range.
  INT4 mGetValueIndex(INT4 column, INT4 group) const;
  double mGetNumericValue(INT4 column, INT4 group) const;
  String mGetTextValue(INT4 column, INT4 group) const;
  String mGetValueText(INT4 column, INT4 group, INT4 width, UINT4 alignment);
  // The same text into field (width + 1 characters); its length.
  INT4 mGetValueTextField(INT4 column, INT4 group, char* field, INT4 width, UINT4 alignment);
  // For each column its label (its name, or C and its number), " = " and the value's
  // text; the columns joined by the output list separator and a blank.
  String mGetGroupLabel(INT4 group);

 private:
  bool mGroupInRange(INT4 group, UINT4 line) const;
  bool mColumnInRange(INT4 column, UINT4 line) const;

  std::vector<WorkVariable*> m_vecColumns;
  std::vector<GroupVariable> m_vecVariables;
  std::vector<std::vector<INT4>> m_vecRecords;  // the rows of each group
  std::int64_t m_i8CombinationCt = 0;
  INT4 m_i4GroupCt = 0;
  INT4 m_i4GroupVarCt = 0;
};
