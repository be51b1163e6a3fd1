// The work-area store of a variable's data object (see WorkDataArea.h).
#include "worksheet/WorkDataArea.h"

#include <algorithm>
#include <cstring>

#include "qvxconsts.h"
#include "kernels/String.h"
#include "worksheet/WorkAreaWords.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariableData.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetData.h"

namespace workdata {

namespace {

// Turns a variable's start index, length and text width into rows, positions and texts, and fills
// fresh storage for its owner. Readers go through AreaWords and AreaRows, so both must agree with
// the layout the writers produce. Writers allocate by the owner's number under QuietErrors and
// look up the address only afterwards, because the allocation decides where the words lie.
constexpr INT4 kLongestText = 80;

// Width 8 needs 1 word and width 9 needs 2; width 0, a numeric column, counts as one word per row.
INT4 WordsPerRow(INT4 textWidth) { return textWidth > 0 ? (textWidth - 1) / 8 + 1 : 1; }

INT4 Kind(const WorkVariableData& data) { return data.owner ? data.owner->kind : VT_COL; }
INT4 Number(const WorkVariableData& data) { return data.owner ? data.owner->number : 0; }

// Writes `count` texts into the rows of the owner column's fresh text storage.
template <typename TextAt>
bool WriteTexts(const WorkVariableData& data, INT4 count, INT4 width, TextAt textAt) {
  width = std::clamp(width, 1, kLongestText);
  QuietErrors quiet;
  // An error recorded during the allocation counts as failure even when the call itself reports
  // success.
  if (!mWorksheetWorkArea().allocTextColumn(Number(data), count, width, 0) || quiet.Failed()) {
    mDEReportNoSpace();
    return false;
  }
  if (count < 1) return true;
  const size_t rowBytes = static_cast<size_t>(WordsPerRow(width)) * NCHWRD;
  char* cells = mWorkArea().WordChars(data.workIndex + 1);
  for (INT4 i = 0; i < count; ++i) {
    char* cell = cells + static_cast<size_t>(i) * rowBytes;
    // Blanking the whole row first pads up to the word boundary: "abc" at width 10 fills 2 words,
    // 3 characters and 13 blanks.
    std::memset(cell, ' ', rowBytes);
    const char* text = textAt(i);
    // Reads at most width characters, so longer texts are cut; a null text leaves the row blank.
    const size_t length = text ? strnlen(text, static_cast<size_t>(width)) : 0;
    if (length > 0) std::memcpy(cell, text, length);
  }
  return true;
}

}  // namespace

double* AreaWords(const WorkVariableData& data) {
  // The first word is at workIndex + 1, and index 0 means no storage, the state ForgetStorage
  // leaves.
  if (data.workIndex <= 0 || data.workLength <= 0 || !mWorkArea().base) return nullptr;
  return mWorkArea().Words(data.workIndex + 1);
}

INT4 AreaRows(const WorkVariableData& data) {
  switch (Kind(data)) {
    case VT_CONST:
      return 1;
    case VT_MAT:
      return data.workColumnCount > 0 ? data.workLength / data.workColumnCount : 0;
    default:
      // A text column of length 20 and width 12 uses 2 words per row, hence 10 rows.
      return data.workTextWidth > 0 ? data.workLength / WordsPerRow(data.workTextWidth) : data.workLength;
  }
}

int64_t AreaPosition(const WorkVariableData& data, INT4 row, INT4 column) {
  const INT4 rows = AreaRows(data);
  const INT4 columns = Kind(data) == VT_MAT ? data.workColumnCount : 1;
  if (row < 1 || row > rows || column < 1 || column > columns) return -1;
  // Column-major: with 3 rows, row 2 of column 2 is at 1 * 3 + 1 = 4. For a text column this
  // counts rows, not words.
  const int64_t position = static_cast<int64_t>(column - 1) * rows + (row - 1);
  // A constant reports one row even without storage; the length check turns that case into -1.
  return position < data.workLength ? position : -1;
}

std::string AreaText(const WorkVariableData& data, INT4 row) {
  if (data.workTextWidth < 1 || !AreaWords(data) || row < 1 || row > AreaRows(data)) return std::string();
  const INT4 wordsPerRow = WordsPerRow(data.workTextWidth);
  const char* cell = mWorkArea().WordChars(data.workIndex + (row - 1) * wordsPerRow + 1);
  size_t length = static_cast<size_t>(data.workTextWidth);
  while (length > 0 && (cell[length - 1] == ' ' || cell[length - 1] == '\0')) --length;
  return std::string(cell, length);
}

bool PlaceNumbers(const WorkVariableData& data, INT4 rows, INT4 columns, const double* values) {
  const INT4 number = Number(data);
  const INT4 count = rows * columns;
  bool placed;
  {
    // The inner block puts the error state back before the no-space message is given.
    QuietErrors quiet;
    placed = (Kind(data) == VT_MAT ? mWorksheetWorkArea().allocMatrix(number, rows, columns, 0)
                                : mWorksheetWorkArea().allocColumn(number, count, 1)) &&
             !quiet.Failed();
  }
  if (!placed) {
    mDEReportNoSpace();
    return false;
  }
  if (count < 1) return true;
  double* words = mWorkArea().Words(data.workIndex + 1);
  if (values) std::memcpy(words, values, static_cast<size_t>(count) * sizeof(double));
  else std::fill(words, words + count, kMissingValue);
  return true;
}

double* TakeNumberWords(WorkVariableData& data, INT4 rows) {
  // Refused before anything is allocated or marked, so the caller can still use the local store.
  if (rows < 1 || !data.owner || Kind(data) != VT_COL || data.mIsDataLocal()) return nullptr;
  {
    QuietErrors quiet;
    if (!mWorksheetWorkArea().allocColumn(Number(data), rows, 1) || quiet.Failed()) return nullptr;
  }
  double* words = AreaWords(data);
  if (!words) return nullptr;
  // Changed in the work area: a write-back takes the values into the local store.
  mCNoteVariableChanged(VT_COL, Number(data));
  if (Worksheet* worksheet = mGetWorksheetFromHandle(data.owner->handle))
    worksheet->mNoteObjectColumnChanged(Number(data));
  // The caller has yet to write the values, so the count stays unknown (-1).
  data.missingCount = -1;
  data.present = MTRUE;
  data.mSetDataChanged(MTRUE);
  return words;
}

bool PlaceTexts(const WorkVariableData& data, INT4 count, INT4 width, const String* texts) {
  return WriteTexts(data, count, width, [texts](INT4 i) { return texts ? texts[i].Text() : nullptr; });
}

bool PlaceTexts(const WorkVariableData& data, INT4 count, INT4 width, const char* const* texts) {
  return WriteTexts(data, count, width, [texts](INT4 i) { return texts ? texts[i] : nullptr; });
}

void DropStorage(const WorkVariableData& data) {
  // Releases the storage through the owner, whereas ForgetStorage only clears this object's
  // fields.
  QuietErrors quiet;
  mWorksheetWorkArea().release(Kind(data), Number(data));
}

void ForgetStorage(WorkVariableData& data) {
  data.workIndex = 0;
  data.workLength = 0;
  data.workColumnCount = 0;
  data.workTextWidth = 0;
  data.workMissingCount = 0;
}

}  // namespace workdata
