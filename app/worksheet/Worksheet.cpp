// The worksheet object: construction, the entry tables and number ranges,
// description texts, file name, title and type.
#define QVX_MODULE "Worksheet"

#include "worksheet/Worksheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

// Only mGetVariable adds this reserve: asking for column 30 in a shorter table grows it to 51
// entries, so the next new columns need no resize. mSetVariableSlot grows to the exact number.
constexpr INT4 kColumnSpareSlots = 21;  // columns grow leaving 21 spare entries
constexpr size_t kTitleCut = 75;        // a title is cut to 75 characters

// The caller owns the copy and must release it with delete[]. The text must not be null.
char* CopyText(const char* text) {
  const size_t length = strlen(text);
  char* copy = new char[length + 1];
  memcpy(copy, text, length + 1);
  return copy;
}

// Cuts to size - 1 characters, so a 78-byte title field takes at most 77 and the terminator. A
// size of 0 would wrap around and must not be passed.
void CopyCut(char* field, size_t size, const char* text) {
  const size_t length = std::min(strlen(text), size - 1);
  memcpy(field, text, length);
  field[length] = '\0';
}

// The clock of the tables' lookup stamps: it only ever goes forward.
std::uint64_t g_lookupClock = 0;

}  // namespace

// ------------------------------------------------------------ construction

void Worksheet::mInitWorksheetFields() {
  // The description pointers are overwritten further down without being freed, so this may run
  // only on an object under construction.
  needsLoad = MFALSE;
  handle = nullptr;
  CopyCut(fileName, sizeof fileName, "Worksheet");
  title[0] = '\0';
  changeMark = MFALSE;
  holdUpdates = MFALSE;
  editedInDataWindow = MFALSE;
  pristine = MFALSE;
  writtenBack = MFALSE;
  timeSaved = 0;
  undoSnapshot = nullptr;
  isUndoSnapshot = MFALSE;
  longestLength = -1;
  workLongestLength = -1;
  brushList = nullptr;
  brushCapacity = 0;
  brushSelection = nullptr;
  brushCount = 0;
  savedBrushCount = 0;
  savedBrushList = nullptr;
  // The low bound starts above and the high bound below every valid number, so the first variable
  // sets both: number 5 turns the empty range into 5 to 5.
  for (VariableRange& range : numberRanges)
    range = {WS_EMPTY_RANGE_LOW, WS_EMPTY_RANGE_LOW, WS_EMPTY_RANGE_HIGH, WS_EMPTY_RANGE_HIGH};
  for (std::uint64_t& stamp : lookupStamps) stamp = ++g_lookupClock;
  std::fill(std::begin(columnChanged), std::end(columnChanged), MFALSE);
  std::fill(std::begin(matrixChanged), std::end(matrixChanged), MFALSE);
  std::fill(std::begin(constantChanged), std::end(constantChanged), MFALSE);
  workAreaChanged = MFALSE;
  // Even the empty texts are heap copies, because the setters and mFreeWorksheetDescription
  // release them with delete[].
  creator = CopyText("");
  dates = CopyText("");
  comments = CopyText("");
  fileType = 1;
  modified = MFALSE;
  changed = MFALSE;
}

Worksheet::Worksheet(MHWND windowHandle, const char* name) : Worksheet() {
  handle = windowHandle;
  mSetWorksheetFileName(name ? name : "");
}

// The other two constructors delegate here, so the embedded states are initialised once and before
// any field is set or copied.
Worksheet::Worksheet() : creator(nullptr), dates(nullptr), comments(nullptr) {
  mRowMaskInit(&rowMask);
  mDEInit(&editorState);
  mDOEHolderInit(&designHolder);
  mInitWorksheetFields();
}

// The lookup stamps are left out on purpose of the copied fields: the delegated constructor has
// taken new ones, so the copy's stamps differ from the source's. File type, description texts and
// time of saving also keep their initial values.
Worksheet::Worksheet(const Worksheet& source) : Worksheet() {
  needsLoad = source.needsLoad;
  handle = source.handle;
  changeMark = source.changeMark;
  holdUpdates = source.holdUpdates;
  longestLength = source.longestLength;
  workLongestLength = source.workLongestLength;
  brushList = source.brushList;
  brushCapacity = source.brushCapacity;
  brushSelection = source.brushSelection;
  brushCount = source.brushCount;
  savedBrushCount = source.savedBrushCount;
  savedBrushList = source.savedBrushList;
  std::copy(std::begin(source.numberRanges), std::end(source.numberRanges), numberRanges);
  std::copy(std::begin(source.columnChanged), std::end(source.columnChanged), columnChanged);
  std::copy(std::begin(source.matrixChanged), std::end(source.matrixChanged), matrixChanged);
  std::copy(std::begin(source.constantChanged), std::end(source.constantChanged), constantChanged);
  workAreaChanged = source.workAreaChanged;
  CopyCut(fileName, sizeof fileName, source.fileName);
  CopyCut(title, sizeof title, source.title);
  modified = source.modified;
  changed = source.changed;
}

// The variables go first, while the handle and the tables still exist. mClearWorksheet has already
// freed the description texts, so the later call finds null pointers and does nothing.
Worksheet::~Worksheet() {
  mClearWorksheet();
  columns.clear();
  constants.clear();
  matrices.clear();
  delete undoSnapshot;
  undoSnapshot = nullptr;
  mFreeWorksheetDescription();
  mDOEHolderFree(&designHolder);
  // A worksheet of a Data window going away blanks the status bar's first pane,
  // which named it; undo snapshots and other unlisted copies come and go with every
  // command and leave it alone.
  if (handle && !isUndoSnapshot) mWorkBookWindows().statusText(" ");
  mDEFree(&editorState);
  mRowMaskInit(&rowMask);
}

// ---------------------------------------------------------------- tables

VariableTable* Worksheet::mGetVariableTable(INT4 kind) {
  if (kind < VT_CONST || kind > VT_MAT) return nullptr;
  // The stamp is taken even when the caller only reads, because the returned table gives access to
  // variables that can then be changed.
  lookupStamps[kind - VT_CONST] = ++g_lookupClock;
  return kind == VT_CONST ? &constants : kind == VT_COL ? &columns : &matrices;
}

// Reading a stamp does not move the clock, so a caller can keep the value and compare it later.
// The clock is raised before use, so 0 cannot be a real stamp.
std::uint64_t Worksheet::mGetLookupStamp(INT4 kind) const {
  return kind < VT_CONST || kind > VT_MAT ? 0 : lookupStamps[kind - VT_CONST];
}

// Goes through the other overload so that const lookups are stamped too: a const table still holds
// pointers to changeable variables.
const VariableTable* Worksheet::mGetVariableTable(INT4 kind) const {
  return const_cast<Worksheet*>(this)->mGetVariableTable(kind);
}

VariableRange* Worksheet::mGetVariableRange(INT4 kind) {
  if (kind < VT_CONST || kind > VT_MAT) return nullptr;
  return &numberRanges[kind - VT_CONST];
}

// The kind must be checked beforehand, as the range pointer is used directly. Both tests must run,
// since one number can move both ends of an empty range. The work-area bounds are set to the same
// number.
void Worksheet::mWidenRange(INT4 kind, INT4 number) {
  VariableRange* range = mGetVariableRange(kind);
  if (range->highest < number) range->highest = range->workHighest = number;
  if (range->lowest > number) range->lowest = range->workLowest = number;
}

// New entries are null and a table does not shrink here. A resize can move the entries, so
// references into the table taken earlier become invalid.
void Worksheet::mGrowVariableSlots(INT4 n, INT4 kind) {
  VariableTable* table = mGetVariableTable(kind);
  if (table && n > 0 && table->size() < static_cast<size_t>(n)) table->resize(static_cast<size_t>(n), nullptr);
}

// Creates nothing, yet still takes a new lookup stamp. A number beyond the table's size simply
// means that the variable does not exist.
WorkVariable* Worksheet::mFindVariable(INT4 number, INT4 kind) const {
  const VariableTable* table = mGetVariableTable(kind);
  if (!table || number < 1 || static_cast<size_t>(number) > table->size()) return nullptr;
  return (*table)[static_cast<size_t>(number) - 1];
}

WorkVariable* Worksheet::mGetVariable(INT4 number, INT4 kind) {
  if (!mIsValidVariableNumber(kind, number)) return nullptr;
  VariableTable* table = mGetVariableTable(kind);
  if (table->size() < static_cast<size_t>(number))
    mGrowVariableSlots(kind == VT_COL ? number + kColumnSpareSlots : number, kind);
  mWidenRange(kind, number);
  // This reference must be taken after the growth above, which may have moved the entries.
  WorkVariable*& entry = (*table)[static_cast<size_t>(number) - 1];
  if (!entry) {
    entry = mNewWorkVariable(kind, number, handle);
    // A snapshot's variables are marked as outside the worksheet, which makes mForwardsToWorkArea
    // refuse, so their setters change the local fields and not the work-area ones.
    entry->ref.inWorksheet = isUndoSnapshot ? MFALSE : MTRUE;
  }
  return entry;
}

MBOOL Worksheet::mSetVariableSlot(INT4 number, WorkVariable* variable, INT4 kind) {
  if (!mIsValidVariableNumber(kind, number)) return MFALSE;
  VariableTable* table = mGetVariableTable(kind);
  // Stays null when the table has to grow, because the entry is then new and held nothing.
  WorkVariable* old = nullptr;
  if (table->size() < static_cast<size_t>(number)) mGrowVariableSlots(number, kind);
  else old = (*table)[static_cast<size_t>(number) - 1];
  // The entry's own variable stored again is kept, not destroyed.
  if (old && variable && old != variable) delete old;
  // Runs for a null variable too, so the range can cover an empty entry until the next recount.
  mWidenRange(kind, number);
  (*table)[static_cast<size_t>(number) - 1] = variable;
  if (variable) {
    variable->ref.inWorksheet = isUndoSnapshot ? MFALSE : MTRUE;
    // The object takes the number of its new entry, while its handle stays as the caller set it.
    variable->ref.number = number;
  }
  return MTRUE;
}

// The range may still include the deleted number afterwards; mRecountVariableRange narrows it.
void Worksheet::mDeleteVariable(INT4 kind, INT4 number) {
  WorkVariable* variable = mFindVariable(number, kind);
  if (!variable) return;
  delete variable;
  (*mGetVariableTable(kind))[static_cast<size_t>(number) - 1] = nullptr;
}

// The undo snapshot, the name, the title and the flags of single variables changed in the work
// area are not touched here.
void Worksheet::mClearWorksheet() {
  for (INT4 kind : {VT_COL, VT_CONST, VT_MAT}) {
    VariableTable* table = mGetVariableTable(kind);
    for (WorkVariable*& entry : *table) {
      delete entry;
      entry = nullptr;
    }
  }
  for (VariableRange& range : numberRanges)
    range = {WS_EMPTY_RANGE_LOW, WS_EMPTY_RANGE_LOW, WS_EMPTY_RANGE_HIGH, WS_EMPTY_RANGE_HIGH};
  mFreeWorksheetDescription();
  changed = MFALSE;
  modified = MTRUE;
  needsLoad = MTRUE;
}

void Worksheet::mRecountVariableRanges() {
  for (INT4 kind : {VT_COL, VT_CONST, VT_MAT}) mRecountVariableRange(kind);
}

void Worksheet::mRecountVariableRange(INT4 kind) {
  const VariableTable* table = mGetVariableTable(kind);
  if (!table) return;
  INT4 lowest = WS_EMPTY_RANGE_LOW;
  INT4 highest = WS_EMPTY_RANGE_HIGH;
  for (size_t i = 0; i < table->size(); ++i) {
    WorkVariable* variable = (*table)[i];
    if (!variable) continue;
    WorkVariableData& data = variable->cmVarData;
    // A count of -1 stands for unknown, so the values are counted now and the result is recorded.
    if (data.mCountMissing(MTRUE) == -1) {
      INT4 nonMissing = 0, missing = 0;
      data.mCountValues(nonMissing, missing, MFALSE);
      data.mSetMissingCount(missing, MFALSE);
      // When mSetMissingCount has forwarded to the work-area field, this call finds the value
      // unchanged and does nothing; otherwise it brings the second field into line.
      data.mSetWorkMissingCount(missing);
    }
    // With only entries 1 and 5 filled, the numbers are 2 and 6 and the range becomes 2 to 6. With
    // none filled, the empty bounds remain.
    const INT4 number = static_cast<INT4>(i) + 1;
    lowest = std::min(lowest, number);
    highest = std::max(highest, number);
  }
  numberRanges[kind - VT_CONST] = {lowest, lowest, highest, highest};
}

// ------------------------------------------------------------ description

char** Worksheet::mDescriptionField(INT4 which) {
  // Every value other than 0 and 1 selects the comments, so callers must keep to 0, 1 and 2.
  return which == 0 ? &creator : which == 1 ? &dates : &comments;
}

const char* Worksheet::mGetDescription(INT4 which) {
  char** field = mDescriptionField(which);
  // The field is null after mFreeWorksheetDescription. The returned pointer belongs to the
  // worksheet and ends with the next set, append or free of that text.
  if (!*field) *field = CopyText("");
  return *field;
}

INT4 Worksheet::mSetDescription(INT4 which, const char* text) {
  if (!text) return 0;
  char** field = mDescriptionField(which);
  // Copied before the old text is freed, so a caller may pass the field's own current text.
  char* copy = CopyText(text);
  delete[] *field;
  *field = copy;
  return static_cast<INT4>(strlen(copy));
}

INT4 Worksheet::mAppendDescription(INT4 which, const char* text) {
  if (!text) return 0;
  char** field = mDescriptionField(which);
  // Both parts are gathered before the old text is freed, so text may point into it. An unset
  // field counts as empty.
  std::string joined = *field ? *field : "";
  joined += text;
  delete[] *field;
  *field = CopyText(joined.c_str());
  return static_cast<INT4>(joined.size());
}

const char* Worksheet::mGetWorksheetCreator() { return mGetDescription(0); }
const char* Worksheet::mGetWorksheetDates() { return mGetDescription(1); }
const char* Worksheet::mGetWorksheetComments() { return mGetDescription(2); }
INT4 Worksheet::mSetWorksheetCreator(const char* text) { return mSetDescription(0, text); }
INT4 Worksheet::mSetWorksheetDates(const char* text) { return mSetDescription(1, text); }
INT4 Worksheet::mSetWorksheetComments(const char* text) { return mSetDescription(2, text); }
INT4 Worksheet::mAppendWorksheetCreator(const char* text) { return mAppendDescription(0, text); }
INT4 Worksheet::mAppendWorksheetDates(const char* text) { return mAppendDescription(1, text); }
INT4 Worksheet::mAppendWorksheetComments(const char* text) { return mAppendDescription(2, text); }

void Worksheet::mFreeWorksheetDescription() {
  for (INT4 which = 0; which < 3; ++which) {
    char** field = mDescriptionField(which);
    delete[] *field;
    *field = nullptr;
  }
}

// ------------------------------------------------------- name, title, type

void Worksheet::mSetWorksheetFileName(const char* text) { CopyCut(fileName, sizeof fileName, text ? text : ""); }

void Worksheet::mSetWorksheetTitle(const char* text) {
  std::string proposed = text ? text : "";
  if (proposed.size() > kTitleCut) proposed.resize(kTitleCut);
  // The search uses the cut title, the form in which it would be stored. Finding this worksheet's
  // own handle is no clash, so setting the same title again adds no suffix.
  MHWND owner = mCFindWorksheetByTitle(proposed.c_str());
  if (owner && owner != handle) {
    char digits[16];
    snprintf(digits, sizeof digits, "%d", static_cast<int>(mCGetWorksheetCounter() - 1));
    const size_t room = WS_TITLE_SIZE - 1;  // 77 characters
    // The 3 covers "[W" and "]". With a counter of 13 the digits are "12" and the suffix is 5
    // long; a 75-character title is cut to 72, and the result fills exactly 77.
    const size_t suffix = strlen(digits) + 3;
    if (proposed.size() + suffix > room) proposed.resize(room - suffix);
    proposed += "[W";
    proposed += digits;
    proposed += "]";
  }
  CopyCut(title, sizeof title, proposed.c_str());
}

UINT2 Worksheet::mGetWorksheetFileType() const { return fileType; }

UINT2 Worksheet::mSetWorksheetFileType(UINT2 code) {
  fileType = code;
  return code;
}

// Two null pointers count as equal and a single null as different. Otherwise only the handles
// matter, so a copy that shares its source's handle does not differ from it.
MBOOL mWorksheetHandlesDiffer(const Worksheet* a, const Worksheet* b) {
  if (!a || !b) return a != b ? MTRUE : MFALSE;
  return a->handle != b->handle ? MTRUE : MFALSE;
}
