// Display formats: the untyped base format and its numeric, date/time and text
// classes, as far as the worksheet variables use them (construction, the common
// attributes, changed flags, cloning and assignment).
#define QVX_MODULE "workformat"

#include "worksheet/WorkFormat.h"

#include "dataedit/DataEditorServices.h"
#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// The program default column width: 0 until the first format is constructed.
INT2 g_defaultColumnWidth = 0;

}  // namespace

const VariableRef* mGetEmptyVariableRef() {
  // Made on first use and kept for the program's life.
  static const VariableRef empty = [] {
    VariableRef ref;
    mInitVariableRef(&ref);
    return ref;
  }();
  return &empty;
}

INT2 WorkFormat::mGetDefaultColumnWidth() { return g_defaultColumnWidth; }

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
  if (g_defaultColumnWidth == 0) g_defaultColumnWidth = static_cast<INT2>(mGetDEColWidthSetting());
  width = g_defaultColumnWidth;
  dataWidth = g_defaultColumnWidth;
}

WorkFormat::~WorkFormat() = default;

INT4 WorkFormat::mGetDisplayWidth() const { return automatic ? dataWidth : width; }

MBOOL WorkFormat::mClearFormatChanged() {
  changed = MFALSE;
  changedAux = MFALSE;
  return MFALSE;
}

MBOOL WorkFormat::mSetFormatChanged(MBOOL flag) {
  changed = flag;
  if (flag) {
    Worksheet* current = mGetCurrentWorksheet();
    if (current && current->mIsWorksheetChanged()) current->mClearWorksheetChanged();
  }
  return flag;
}

void WorkFormat::mSetFormatOwner(const VariableRef* ref) { owner = ref ? ref : mGetEmptyVariableRef(); }

void WorkFormat::mSaveOwnerForUndo() const {
  mGetWorkBook();
  if (owner == mGetEmptyVariableRef()) return;
  mSaveVariableRefForUndo(owner, MTRUE);
}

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

WorkFormat* WorkFormat::mCloneFormat() const {
  WorkFormat* clone = mNewOfSameClass();
  clone->mAssignFormat(*this);
  mCopyOwnFields(clone);
  return clone;
}

void WorkFormat::mCopyOwnFields(WorkFormat*) const {}

WorkFormat* WorkFormat::mNewOfSameClass() const { return new WorkFormat(); }

WorkNumericFormat::WorkNumericFormat() : numericStyle(0), decimals(0), digits(0) { kind = FORMAT_NUMERIC; }

void WorkNumericFormat::mCopyOwnFields(WorkFormat* clone) const {
  auto* numeric = static_cast<WorkNumericFormat*>(clone);
  numeric->numericStyle = numericStyle;
  numeric->decimals = decimals;
  numeric->digits = digits;
}

WorkFormat* WorkNumericFormat::mNewOfSameClass() const { return new WorkNumericFormat(); }

WorkTimeFormat::WorkTimeFormat() : packedFormat{0, 0, 0} { kind = FORMAT_TIME; }

void WorkTimeFormat::mCopyOwnFields(WorkFormat* clone) const {
  auto* time = static_cast<WorkTimeFormat*>(clone);
  for (int i = 0; i < 3; ++i) time->packedFormat[i] = packedFormat[i];
}

WorkFormat* WorkTimeFormat::mNewOfSameClass() const { return new WorkTimeFormat(); }

WorkTextFormat::WorkTextFormat() { kind = FORMAT_TEXT; }

WorkFormat* WorkTextFormat::mNewOfSameClass() const { return new WorkTextFormat(); }

WorkFormat* mNewWorkFormat(INT4 kind, const VariableRef* owner) {
  WorkFormat* format = nullptr;
  switch (kind) {
    case FORMAT_UNTYPED: format = new WorkFormat(); break;
    case FORMAT_NUMERIC: format = new WorkNumericFormat(); break;
    case FORMAT_TIME: format = new WorkTimeFormat(); break;
    case FORMAT_TEXT: format = new WorkTextFormat(); break;
    default: return nullptr;
  }
  format->mSetFormatOwner(owner);
  return format;
}
