// Display formats: the untyped base format and its numeric, date/time and text
// classes: construction, the common attributes and their setters, the class
// operations, changed flags, cloning and assignment.
#define QVX_MODULE "workformat"

#include "worksheet/WorkFormat.h"

#include <algorithm>

#include "worksheet/WorksheetPreferences.h"
#include "qvxbase.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// What the base class answers for an operation of another class.
void NotThisClass(UINT4 line) { mAssert("FALSE", QVX_MODULE, line, MFALSE, 0); }

}  // namespace

// The address itself carries meaning: mSaveOwnerForUndo compares an owner pointer with this one to
// recognise a format that belongs to no variable. The same object must therefore be returned on
// each call; a second empty VariableRef with equal contents would not be recognised.
const VariableRef* mGetEmptyVariableRef() {
  // Made on first use and kept for the program's life.
  static const VariableRef empty = [] {
    VariableRef ref;
    mInitVariableRef(&ref);
    return ref;
  }();
  return &empty;
}

// Returned by reference because the constructor and mSetDefaultColumnWidth write through it; the
// value is shared by the formats of all classes.
WorkFormatDefaults& mWorkFormatDefaults() {
  static WorkFormatDefaults defaults;
  return defaults;
}

INT2 WorkFormat::mGetDefaultColumnWidth() { return mWorkFormatDefaults().columnWidth; }

WorkFormat::WorkFormat()
    : changed(MFALSE),
      changedAux(MFALSE),
      owner(mGetEmptyVariableRef()),
      kind(FORMAT_UNTYPED),
      widthSetIndividually(MFALSE),
      autoWiden(MTRUE),
      pendingWidth(0),
      keepFormatOnce(MFALSE),
      automatic(MTRUE) {
  INT2& defaultWidth = mWorkFormatDefaults().columnWidth;
  // Zero means "not yet taken", so the data editor's setting is read only while the default is
  // still 0. Later formats reuse the stored value and do not see a change of the setting.
  if (defaultWidth == 0) defaultWidth = static_cast<INT2>(mGetDEColWidthSetting());
  // Both widths start equal, so the base mGetDisplayWidth gives the same answer whether or not the
  // format is automatic, until a setter or an assignment makes them differ.
  width = defaultWidth;
  dataWidth = defaultWidth;
}

WorkFormat::~WorkFormat() = default;

// ------------------------------------------------------ operations of the base

INT4 WorkFormat::mGetDisplayWidth() const { return automatic ? dataWidth : width; }

INT4 WorkFormat::mGetNumericStyle() const {
  NotThisClass(__LINE__);
  return 0;
}

INT4 WorkFormat::mGetDecimals() const {
  NotThisClass(__LINE__);
  return 0;
}

INT4 WorkFormat::mGetDigits() const {
  NotThisClass(__LINE__);
  return 0;
}

INT4 WorkFormat::mGetFieldWidth() const {
  NotThisClass(__LINE__);
  return 0;
}

void WorkFormat::mSetNumericStyle(INT4) { NotThisClass(__LINE__); }
void WorkFormat::mSetDecimals(INT4) { NotThisClass(__LINE__); }
void WorkFormat::mSetDigits(INT4) { NotThisClass(__LINE__); }

void WorkFormat::mGetPackedTimeFormat(TimeFormatRecord* record) const {
  NotThisClass(__LINE__);
  // The words are cleared so that a caller who goes on after the assertion does not work with an
  // uninitialised record.
  if (record) record->words[0] = record->words[1] = record->words[2] = 0;
}

void WorkFormat::mSetPackedTimeFormat(const TimeFormatRecord*) { NotThisClass(__LINE__); }

MBOOL WorkFormat::mClearFormatChanged() {
  changed = MFALSE;
  changedAux = MFALSE;
  return MFALSE;
}

MBOOL WorkFormat::mSetFormatChanged(MBOOL flag) {
  changed = flag;
  if (flag) {
    // The worksheet looked up is the current one, not one found through the owner; with no current
    // worksheet only the format's own flag is set.
    Worksheet* current = mGetCurrentWorksheet();
    if (current && current->mIsWorksheetChanged()) current->mClearWorksheetChanged();
  }
  return flag;
}

// ------------------------------------------------------------- common setters

void WorkFormat::mSetFormatOwner(const VariableRef* ref) { owner = ref ? ref : mGetEmptyVariableRef(); }

void WorkFormat::mSaveOwnerForUndo() const {
  mGetWorkBook();
  // New formats and clones leave here, so they can be filled through the ordinary setters before
  // an owner is attached without adding anything to an undo snapshot.
  if (owner == mGetEmptyVariableRef()) return;
  mSaveVariableRefForUndo(owner, MTRUE);
}

void WorkFormat::mSetFormatWidth(INT4 newWidth) {
  // The save has to come before the assignment, here and in the other setters: afterwards the
  // snapshot would hold the new value and undo could not bring back the old one.
  mSaveOwnerForUndo();
  width = static_cast<INT2>(newWidth);
}

void WorkFormat::mSetFormatWidthDefault(INT4 newWidth) {
  mSaveOwnerForUndo();
  dataWidth = static_cast<INT2>(newWidth);
}

void WorkFormat::mSetFormatKind(INT4 newKind) {
  mSaveOwnerForUndo();
  kind = newKind;
}

void WorkFormat::mSetFormatAttrC(MBOOL flag) {
  mSaveOwnerForUndo();
  widthSetIndividually = flag;
}

void WorkFormat::mSetFormatAttrD(MBOOL flag) {
  mSaveOwnerForUndo();
  autoWiden = flag;
}

void WorkFormat::mSetFormatAttrE(INT4 newWidth) {
  mSaveOwnerForUndo();
  pendingWidth = static_cast<INT2>(newWidth);
}

void WorkFormat::mSetFormatAttrF(MBOOL flag) {
  mSaveOwnerForUndo();
  keepFormatOnce = flag;
}

void WorkFormat::mSetFormatAutomatic(MBOOL flag) {
  mSaveOwnerForUndo();
  automatic = flag;
}

// Affects formats constructed from now on; existing ones, this one included, keep their widths.
// Storing 0 makes the next constructor take the data editor's setting again.
void WorkFormat::mSetDefaultColumnWidth(INT4 newWidth) {
  mSaveOwnerForUndo();
  mWorkFormatDefaults().columnWidth = static_cast<INT2>(newWidth);
}

// The fields are assigned directly rather than through their setters, so the owner is saved once
// instead of seven times. The changed flag is set even when the source holds equal values.
void WorkFormat::mAssignFormat(const WorkFormat& source) {
  mSaveOwnerForUndo();
  width = source.width;
  dataWidth = source.dataWidth;
  widthSetIndividually = source.widthSetIndividually;
  autoWiden = source.autoWiden;
  pendingWidth = source.pendingWidth;
  keepFormatOnce = source.keepFormatOnce;
  automatic = source.automatic;
  mSetFormatChanged(MTRUE);
}

// --------------------------------------------------------------------- cloning

// The clone takes the common attributes through mAssignFormat (which marks it
// changed) and the class's own fields through the class setters; its owner is the
// empty VariableRef, so none of this is saved for undo.
WorkFormat* WorkFormat::mCloneFormat() const {
  // The class comes from the virtual call and the kind from that class's constructor, so a kind
  // number altered by mSetFormatKind is not carried over. The caller owns the returned object.
  WorkFormat* clone = mNewOfSameClass();
  clone->mAssignFormat(*this);
  mCopyOwnFields(clone);
  return clone;
}

// Empty because the untyped format has no fields beyond the common ones; the text format inherits
// it for the same reason.
void WorkFormat::mCopyOwnFields(WorkFormat*) const {}

WorkFormat* WorkFormat::mNewOfSameClass() const { return new WorkFormat(); }

// ------------------------------------------------------------------- numeric

WorkNumericFormat::WorkNumericFormat() : numericStyle(NUMERIC_FIXED), decimals(0), digits(0) {
  kind = FORMAT_NUMERIC;
}

// With 2 decimals and 5 digits the fixed style gives 2 + 5 + 2 = 9 and the third style 5 + 1 = 6,
// while the exponential style ignores both counts. An unknown style number is measured as fixed.
INT4 WorkNumericFormat::mGetFieldWidth() const {
  switch (numericStyle) {
    case NUMERIC_EXPONENTIAL: return 12;
    case NUMERIC_THIRD: return digits + 1;
    default: return decimals + digits + 2;
  }
}

void WorkNumericFormat::mSetNumericStyle(INT4 style) {
  mSaveOwnerForUndo();
  // Compared before the assignment overwrites the old value. Setting the same style again still
  // saves the owner but leaves the changed flag as it was.
  const bool differs = numericStyle != style;
  numericStyle = style;
  if (differs) mSetFormatChanged(MTRUE);
}

void WorkNumericFormat::mSetDecimals(INT4 count) {
  mSaveOwnerForUndo();
  // Narrowed before the comparison, so the test is against what will really be stored: with 2
  // stored, a count of 65538 also becomes 2 and is no change.
  const INT2 value = static_cast<INT2>(count);
  const bool differs = decimals != value;
  decimals = value;
  if (differs) mSetFormatChanged(MTRUE);
}

void WorkNumericFormat::mSetDigits(INT4 count) {
  mSaveOwnerForUndo();
  const INT2 value = static_cast<INT2>(count);
  const bool differs = digits != value;
  digits = value;
  if (differs) mSetFormatChanged(MTRUE);
}

// The clone must be numeric: it is reached through the base pointer, and the base versions of
// these setters only raise the assertion.
void WorkNumericFormat::mCopyOwnFields(WorkFormat* clone) const {
  clone->mSetNumericStyle(mGetNumericStyle());
  clone->mSetDecimals(mGetDecimals());
  clone->mSetDigits(mGetDigits());
}

WorkFormat* WorkNumericFormat::mNewOfSameClass() const { return new WorkNumericFormat(); }

// ----------------------------------------------------------------- date/time

WorkTimeFormat::WorkTimeFormat() : packedFormat{0, 0, 0} { kind = FORMAT_TIME; }

INT4 WorkTimeFormat::mGetDisplayWidth() const {
  TimeFormatRecord record;
  mGetPackedTimeFormat(&record);
  mTimeCls* object = mTimeProgramObject();
  // Unpacking must come first, since the layout is then taken from the shared object and not from
  // the record.
  mTimeFmtUnpack(object, &record);
  char layout[kTimeTextMax + 2];
  INT4 layoutWidth = 0;
  mTimeFmtGetLayout(object, layout, &layoutWidth, nullptr, nullptr);
  // The automatic flag and dataWidth play no part here: a layout of 20 characters in a column of
  // width 8 gives 8, and one of 6 gives 6.
  return std::min<INT4>(layoutWidth, width);
}

void WorkTimeFormat::mGetPackedTimeFormat(TimeFormatRecord* record) const {
  if (!record) return;
  for (int i = 0; i < 3; ++i) record->words[i] = packedFormat[i];
}

void WorkTimeFormat::mSetPackedTimeFormat(const TimeFormatRecord* record) {
  if (!record) return;
  mSaveOwnerForUndo();
  bool differs = false;
  for (int i = 0; i < 3; ++i) {
    // Once true, the flag stays true, while the copy below still runs for each word: going from
    // {1, 2, 3} to {1, 5, 3} sets it at the second word and the equal third one does not reset it.
    differs = differs || packedFormat[i] != record->words[i];
    packedFormat[i] = record->words[i];
  }
  if (differs) mSetFormatChanged(MTRUE);
}

void WorkTimeFormat::mCopyOwnFields(WorkFormat* clone) const {
  TimeFormatRecord record;
  mGetPackedTimeFormat(&record);
  clone->mSetPackedTimeFormat(&record);
}

WorkFormat* WorkTimeFormat::mNewOfSameClass() const { return new WorkTimeFormat(); }

// ---------------------------------------------------------------------- text

WorkTextFormat::WorkTextFormat() { kind = FORMAT_TEXT; }

WorkFormat* WorkTextFormat::mNewOfSameClass() const { return new WorkTextFormat(); }

// The caller owns the result and must test for null, which an unknown kind gives before anything
// is allocated.
WorkFormat* mNewWorkFormat(INT4 kind, const VariableRef* owner) {
  WorkFormat* format = nullptr;
  switch (kind) {
    case FORMAT_UNTYPED: format = new WorkFormat(); break;
    case FORMAT_NUMERIC: format = new WorkNumericFormat(); break;
    case FORMAT_TIME: format = new WorkTimeFormat(); break;
    case FORMAT_TEXT: format = new WorkTextFormat(); break;
    default: return nullptr;
  }
  // Attaching the owner neither saves it for undo nor marks the format changed; a null owner
  // becomes the shared empty VariableRef.
  format->mSetFormatOwner(owner);
  return format;
}
