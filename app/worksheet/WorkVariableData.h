// WorkVariableData: the values of one worksheet variable and the bookkeeping about
// them: numeric or text, rows and columns, longest text, missing count, legal values,
// value order, and the change flags that drive saving and undo.
//
// The values live either in the object's own growable arrays (the local store) or in
// the shared work area; mIsDataLocal says which store is in force, and every
// operation works on that store. Elements are column-major: element (row r, column
// c), both from 1, is at position (c - 1) x rows + r.
#pragma once
#include <map>
#include <memory>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "kernels/String.h"
#include "qvxtypes.h"
#include "worksheet/VariableRef.h"

struct RowMask;

// eDataType values.
#define DATA_NONE 0
#define DATA_NUMERIC 1
#define DATA_TEXT 2

// Ascending order of texts by the base library's text comparison.
struct TextOrderLess {
  bool operator()(const String& a, const String& b) const;
};

// The allocator of the numeric local store: an element made without a value is left
// uninitialised (resize), so that a store sized for values about to be read into it
// from a file is written once, by the read.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  using value_type = T;
  UninitialisedAllocator() = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
// The numeric local store.
using NumberStore = std::vector<double, UninitialisedAllocator<double>>;

typedef std::set<double> LegalNumberSet;
typedef std::set<String, TextOrderLess> LegalTextSet;
typedef std::map<double, double> NumberOrderMap;        // value -> rank
typedef std::map<String, double, TextOrderLess> TextOrderMap;

class WorkVariableData {
 public:
  WorkVariableData();
  virtual ~WorkVariableData();
  WorkVariableData(const WorkVariableData&) = delete;
  WorkVariableData& operator=(const WorkVariableData&) = delete;

  virtual MBOOL mIsDataChanged() const { return changed; }
  virtual MBOOL mClearDataChanged();  // changed and changedAux to 0; returns 0

  // 1 when the local store is in force, 0 when the work area is (WorksheetData.cpp).
  MBOOL mIsDataLocal() const;
  // Moves between the stores (WorksheetData.cpp). Putting copies a column's or
  // matrix's local values into fresh work-area storage (when they changed or when
  // forced) and counts a missing count that is not known; 0 when the work area had
  // no room (after the no-space message) or the number is out of range. Taking
  // copies the work-area values back into a cleared local store, turning values
  // beyond the big-value limit into missing ones while counting; 0 for a number
  // out of range.
  MBOOL mPutDataIntoWorkArea(INT4 kind, MBOOL force);
  MBOOL mTakeDataFromWorkArea(INT4 kind, INT4 number);
  // For a column that the take would copy back as numbers: leaves its values in the
  // work area and gives its missing count the value the take gives it (turning
  // values beyond the big-value limit into missing ones while counting, when the
  // work area's count is unknown); 1 then. 0, with nothing changed, for any other.
  MBOOL mKeepNumbersInWorkArea();

  // ------------------------------------------------------------ reading one value
  INT4 mGeteDataType() const { return eDataType; }
  // 1 when the element is missing. Rows and columns outside the store raise the
  // range assertions and count as missing.
  MBOOL mIsMissing(INT4 row, INT4 column) const;
  // The double at (row, column); the missing value outside the store or for text.
  double mGetNumericValue(INT4 row, INT4 column) const;
  // Copies the text at (row, column) into buffer (at most bufferSize - 1 characters
  // and a terminator); result the length copied. Outside the store: an empty text.
  INT4 mGetTextValue(INT4 row, INT4 column, char* buffer, INT4 bufferSize) const;
  // The same text into a new String; the string the reference held is freed first.
  INT4 mGetTextValueString(INT4 row, INT4 column, String*& string) const;

  // ----------------------------------------------------------- reading many values
  // Arrays are newly allocated (new[]) and owned by the caller.
  void mGetNumericValues(INT4 column, INT4& count, double*& values) const;
  void mGetNumericValuesAt(INT4 column, const std::vector<INT4>& rowList, INT4& count,
                           double*& values) const;
  // Result the longest length; the array holds count strings (delete[]).
  INT4 mGetTextValues(INT4 column, INT4& count, String*& texts) const;
  INT4 mGetTextValuesAt(INT4 column, const std::vector<INT4>& rowList, INT4& count,
                        String*& texts) const;

  // --------------------------------------------------------------------- writing
  MBOOL mSetNumericValue(INT4 row, INT4 column, double value, MBOOL saveUndo);
  MBOOL mSetTextValue(INT4 row, INT4 column, const char* text, MBOOL saveUndo);
  // Replaces all values by rows x columns values given column-major.
  MBOOL mSetNumericValues(INT4 rows, INT4 columns, const double* values, MBOOL saveUndo);
  // The values of one column of the numeric store in force and their count; null
  // (count 0) when there are none.
  const double* mColumnValues(INT4 column, INT4& rows) const;
  // The same with values the caller gives up: a local store takes the array itself
  // (rows x columns of them) rather than a copy.
  MBOOL mSetNumericValues(INT4 rows, INT4 columns, NumberStore&& values, MBOOL saveUndo);
  MBOOL mSetTextValues(INT4 rows, INT4 columns, const char* const* texts, INT4 width, MBOOL saveUndo);
  // Makes the local store ready for a value at (rows, columns).
  MBOOL mReserveData(INT4 type, INT4 rows, INT4 columns);
  void mClearData();  // empties the local store
  // Copies this object into its undo twin (or back): attributes once, values once
  // unless attributesOnly is 1.
  void mCopyDataTo(WorkVariableData* target, const VariableRef* targetOwner, MBOOL attributesOnly);

  // --------------------------------------------------------------------- queries
  INT4 mGetRowCt() const;
  INT4 mGetColCt() const;
  INT4 mGetElementCt() const;
  INT4 mGetTextWidth() const;
  MBOOL mHasTextWidth() const { return workTextWidth != 0 ? MTRUE : MFALSE; }
  MBOOL mIsDataEmpty() const;
  MBOOL mIsDataUnset() const;
  MBOOL mSetDataChanged(MBOOL flag);
  void mClearDataChangedAux() { changedAux = MFALSE; }
  // Elements the local store can hold without growing (0 when it has no array).
  INT4 mGetLocalCapacity() const;

  // ------------------------------------- setters of the counts, widths, work index
  // With the undo rules of the worksheet variables; the local setters hand over to
  // their work-area twins while the work area is in force.
  void mSetDataPresent(MBOOL flag);
  void mSetLocalDataChanged(MBOOL flag);
  void mSetElementCount(INT4 n);
  void mSetWorkLength(INT4 n);
  void mSetColumnCount(INT4 n);
  void mSetWorkColumnCount(INT4 n);
  void mSetMissingCount(INT4 n, MBOOL noValues);
  void mSetWorkMissingCount(INT4 n);
  void mSetTextWidth(INT4 width);
  void mSetWorkTextWidth(INT4 width);
  void mSetWorkIndex(INT4 index);

  // ------------------------------------------------------------------ legal values
  // A final saveUndo of 1 saves the owner (with values) into its worksheet's undo
  // snapshot first. Only one of the two legal sets is in use: setting one clears both.
  // Returned arrays are new[] and owned by the caller; text pointers in them are
  // borrowed from the set or order and stay valid until it next changes.
  void mSetLegalNumbers(const double* values, INT4 n, MBOOL saveUndo);
  void mSetLegalTexts(const char* const* texts, INT4 n, MBOOL saveUndo);
  void mClearLegalValues(MBOOL saveUndo);
  // Ascending; count 0 and a null array when there are none.
  void mGetLegalNumbers(double*& values, INT4& count) const;
  // Ascending by the base library's text comparison; longest is the longest length.
  void mGetLegalTexts(const char**& texts, INT4& count, INT4& longest) const;

  // ------------------------------------------------------------------- value order
  // Setting makes orderKind 2 and a new map (also for n = 0); each distinct value
  // takes the next rank from 1 in the order given, a repeat keeps its first rank; a
  // text without a non-blank character is kept as " ".
  void mSetNumberOrder(const double* values, INT4 n, MBOOL saveUndo);
  void mSetTextOrder(const char* const* texts, INT4 n, MBOOL saveUndo);
  void mSetTextOrderStrings(const String* strings, INT4 n, MBOOL saveUndo);
  // Frees an existing order and sets orderKind 0; with none, nothing changes.
  void mClearValueOrder(MBOOL saveUndo);
  // Element i holds the value of rank i + 1; count 0 and a null array without keys.
  void mGetNumberOrder(double*& values, INT4& count) const;
  void mGetTextOrder(const char**& texts, INT4& count, INT4& longest) const;
  // The rank of the text (" " for a text with no non-blank character); the big-value
  // limit 1.001E+18 without a text order or for a text not in it.
  double mGetTextOrderRank(const char* text) const;

  // ----------------------------------------------------------------- value summaries
  // Over the rows of one column (from 1) of the store in force; a value counts when
  // it is strictly below the missing value and its row is selected (with the owner
  // worksheet's row mask when useMask is 1; rows beyond the mask are selected).
  // Smallest and largest value; both the missing value when none counts (or the
  // smallest is exactly the big-value limit).
  void mGetMinMax(INT4 column, double& minimum, double& maximum, MBOOL useMask) const;
  // Mean (the missing value when none counts) and standard deviation (left as the
  // caller set it unless the values vary).
  void mGetMeanStdDev(INT4 column, double& mean, double& sd, MBOOL useMask) const;
  // The largest k for which every counted value is a multiple of 10^k within
  // tolerance, searched down from just above the largest magnitude; 0 when no
  // value counts or all are 0.
  INT4 mGetDecimalExponent(INT4 column, MBOOL useMask) const;

  // ------------------------------------------------------------- counting values
  // Cells over all columns that are selected (with the owner worksheet's row mask
  // when useMask is 1): missing and non-missing.
  void mCountValues(INT4& nonMissing, INT4& missing, MBOOL useMask) const;
  // With a mask in use: the missing cells among the selected rows; otherwise the
  // cached count (-1 when unknown).
  INT4 mCountMissing(MBOOL useMask) const;

  // ----------------------------------------------------------------------- fields
  INT4 eDataType;                 // DATA_NONE, DATA_NUMERIC or DATA_TEXT
  MBOOL changed;                  // values, legal values or value order altered
  MBOOL changedAux;               // read by the owning variable
  const VariableRef* owner;       // the owner's identity; null until set
  MBOOL present;                  // holds data in the work-area sense
  MBOOL dataChanged;              // the local store was written
  INT4 elementCount;              // elements in the local store (rows x columns)
  INT4 workLength;                // length in the work area, in 8-byte words
  INT4 columnCount;               // columns of the local store
  INT4 workColumnCount;           // columns in the work area (matrices)
  INT4 missingCount;              // missing values of the local store; -1 unknown
  INT4 workMissingCount;          // the same for the work area
  INT4 textWidth;                 // longest text of the local store; 0 numeric
  INT4 workTextWidth;             // text width in the work area; 0 numeric
  INT4 workIndex;                 // start index in the work area; 0 none
  MBOOL valuesCopied;             // (undo twin) has received its source's values
  MBOOL attributesCopied;         // (undo twin) has received its source's attributes
  std::unique_ptr<NumberStore> numbers;          // numeric local store
  std::unique_ptr<std::vector<String>> texts;    // text local store
  std::unique_ptr<LegalNumberSet> legalNumbers;
  std::unique_ptr<LegalTextSet> legalTexts;
  INT4 orderKind;                 // 0 alphabetical, 1 worksheet order, 2 given order
  std::unique_ptr<NumberOrderMap> numberOrder;
  std::unique_ptr<TextOrderMap> textOrder;

 private:
  void mSaveForUndo(MBOOL noValues) const;  // the owner into its worksheet's snapshot
  MBOOL mForwardsToWorkArea() const;
  MBOOL mIsConstant() const;
  MBOOL mIsColumn() const;
  void mNoteColumnChangedInObject() const;
  void mFreeLocalStore();                  // frees both arrays, counts to 0
  void mCopyValueListsTo(WorkVariableData* target) const;
  void mCopyLocalValuesTo(WorkVariableData* target) const;
  void mCopyAreaValuesTo(WorkVariableData* target) const;
  void mPlaceValuesInAreaOf(WorkVariableData* target) const;
  // The owner worksheet's row mask when one is in use for the call, else null.
  const RowMask* mMaskInUse(MBOOL useMask) const;
  // Row r (from 1) is selected without a mask, beyond the mask's rows, or by its bit.
  static bool mIsRowSelected(const RowMask* mask, INT4 row);
  // 1 when the summaries look at no values: not numeric data while a worksheet is
  // temporarily current or a work-area text width is recorded.
  MBOOL mSummariesSkipped() const;
};

// The missing ones among count numbers by the rule of the missing test: exactly the
// missing value, or exactly the big-value limit in magnitude.
INT4 mCountMissingNumbers(const double* values, size_t count);

// |a - b| <= |a| x relative, or |a - b| <= absolute.
MBOOL mNearlyEqual(double a, double b, double relative, double absolute);
