// The work-area store of a variable's data object: reading its words and rows, and
// placing values into fresh work-area storage of the owner variable (a column or
// matrix of the current worksheet). Used by the data object's operations while the
// work area is in force and by the moves between the stores.
//
// A text column keeps each row in (width - 1) / 8 + 1 words, its characters packed
// eight to a word and blank-padded; a cell's text is read with trailing blanks (and
// zero characters) removed. Nothing here reads outside the variable's words.
#pragma once
#include <cstdint>
#include <string>

#include "qvxtypes.h"
#include "worksheet/WorksheetWorkArea.h"

class String;
class WorkVariableData;

namespace workdata {

// Moves between the stores happen on behalf of the window side, between or around
// commands: they must neither fail because the last command failed nor leave its
// error counts changed. For its life the object holds the error counts at 0 (an
// error scope of the work-area storage) and then puts the whole error state back;
// Failed() tells whether an error was recorded meanwhile.
class QuietErrors {
 public:
  QuietErrors() { mWorksheetWorkArea().holdErrors(); }
  ~QuietErrors() { mWorksheetWorkArea().releaseErrors(); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
  bool Failed() const { return mWorksheetWorkArea().errorsFailed() != MFALSE; }
};

// The first of the variable's work-area words, or null when it has no storage.
double* AreaWords(const WorkVariableData& data);
// Rows of the work-area store: a constant 1; a column its length over the words per
// row; a matrix its length over its columns (0 without columns).
INT4 AreaRows(const WorkVariableData& data);
// Position (from 0) of element (row, column), or -1 outside the store.
int64_t AreaPosition(const WorkVariableData& data, INT4 row, INT4 column);
// The text of a row (from 1) of a work-area text column; empty outside it.
std::string AreaText(const WorkVariableData& data, INT4 row);

// Fresh storage for the owner variable with rows x columns numbers, given
// column-major (null: all missing). A column takes rows x columns rows. False after
// the data editor's no-space message.
bool PlaceNumbers(const WorkVariableData& data, INT4 rows, INT4 columns, const double* values);
// Fresh storage for the owner column with `rows` numbers that the caller writes at
// once (a read from a file puts the values straight where they stay): the words, the
// column standing as after a set of its values with its missing count unknown. Null
// when the work area is not the column's store in force or has no room (no message):
// the values then belong in its local store.
double* TakeNumberWords(WorkVariableData& data, INT4 rows);
// Fresh storage for the owner column with `count` texts of at most `width`
// characters (width 1 to 80), each row blank-padded. False after the no-space message.
bool PlaceTexts(const WorkVariableData& data, INT4 count, INT4 width, const String* texts);
bool PlaceTexts(const WorkVariableData& data, INT4 count, INT4 width, const char* const* texts);
// The owner variable gives up its work-area storage (length 0).
void DropStorage(const WorkVariableData& data);
// The data object forgets its work-area storage: no start index, length, columns,
// text width or missing count. These fields only tell where the values are, so no
// undo copy is made and no change is recorded.
void ForgetStorage(WorkVariableData& data);

}  // namespace workdata
