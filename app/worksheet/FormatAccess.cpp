// Display formats by kind and number: the format type, the text format of a column,
// the print width and the default variable's width (see FormatAccess.h).
#define QVX_MODULE "FormatAccess"

#include "worksheet/FormatAccess.h"

#include "worksheet/CurrentVariables.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

constinit ServiceSlot<DefaultVariableFormat> g_defaultFormat;

constexpr INT4 kTypeText = 0;
constexpr INT4 kTypeFixed = 1;
constexpr INT4 kTypeExponential = 2;
constexpr INT4 kTypeDateTime = 3;
constexpr INT4 kTypeBase = 4;
constexpr INT4 kTypeThirdStyle = 5;

// The width of the format's date/time layout: its packed format is unpacked into the
// program-wide date/time object, which keeps it.
INT4 TimeLayoutWidth(const WorkFormat& format) {
  TimeFormatRecord record;
  format.mGetPackedTimeFormat(&record);
  mTimeCls* object = mTimeProgramObject();
  mTimeFmtUnpack(object, &record);
  char layout[kTimeTextMax + 2];
  INT4 width = 0;
  mTimeFmtGetLayout(object, layout, &width, nullptr, nullptr);
  return width;
}

// Replaces the variable's format by a base format with the same common attributes.
void GiveBaseFormat(WorkVariable& variable) {
  if (variable.format && variable.format->kind == FORMAT_UNTYPED) return;
  mSaveVariableRefForUndo(&variable.ref, MTRUE);
  WorkFormat* base = mNewWorkFormat(FORMAT_UNTYPED, &variable.ref);
  if (variable.format) base->mAssignFormat(*variable.format);
  delete variable.format;
  variable.format = base;
}

}  // namespace

DefaultVariableFormat& mDefaultVariableFormat() { return g_defaultFormat.get(); }
void mSetDefaultVariableFormat(DefaultVariableFormat* format) { g_defaultFormat.install(format); }

void mSetDefaultFormatWidth(INT4 width) { mDefaultVariableFormat().setDefaultFormatWidth(width); }

void DefaultVariableFormat::setDefaultFormatWidth(INT4 width) {
  if (WorkFormat* format = mGetDefaultVariable()->format) format->width = static_cast<INT2>(width);
}

// By the format's kind; the numeric style is asked through the format's own
// (virtual) operation, so that a format whose kind number does not match its class
// answers through the class's assertion instead of being read as another class.
INT4 mGetFormatType(const WorkFormat* format) {
  if (!format) return kTypeBase;
  switch (format->kind) {
    case FORMAT_UNTYPED:
      return kTypeBase;
    case FORMAT_NUMERIC: {
      const INT4 style = format->mGetNumericStyle();
      return style == NUMERIC_FIXED         ? kTypeFixed
             : style == NUMERIC_EXPONENTIAL ? kTypeExponential
             : style == NUMERIC_THIRD       ? kTypeThirdStyle
                                            : kTypeText;
    }
    case FORMAT_TIME:
      return kTypeDateTime;
    default:
      return kTypeText;
  }
}

INT4 mFGetRCFormatType(const INT4& column) { return mGetRCFormatType(VT_COL, column); }
INT4 mFGetRCFormatTypeK(const INT4& kind, const INT4& number) { return mGetRCFormatType(kind, number); }

void mSetRCFormatType(INT4 kind, INT4 number, INT4 type) {
  WorkVariable* variable = mFetchRCVariable(kind, number);
  if (!variable) return;
  switch (type) {
    case kTypeText:
      variable->mSetVariableFormatKind(FORMAT_TEXT);
      return;
    case kTypeFixed:
    case kTypeExponential:
    case kTypeThirdStyle:
      variable->mSetVariableFormatKind(FORMAT_NUMERIC);
      // Through the format's setter: the change is saved for undo and marked.
      variable->format->mSetNumericStyle(type == kTypeFixed         ? NUMERIC_FIXED
                                         : type == kTypeExponential ? NUMERIC_EXPONENTIAL
                                                                    : NUMERIC_THIRD);
      return;
    case kTypeDateTime:
      variable->mSetVariableFormatKind(FORMAT_TIME);
      return;
    case kTypeBase:
      GiveBaseFormat(*variable);
      variable->mSetVariableModifiedCache(MTRUE);
      return;
    default:
      mAssert("FALSE", QVX_MODULE, __LINE__, MFALSE, 0);
      variable->mSetVariableModifiedCache(MTRUE);
  }
}

void mFSetRCFormatType(const INT4& column, const INT4& type) { mSetRCFormatType(VT_COL, column, type); }

void mSetColTextFormat(INT4 column, INT4 width) {
  if (width != 0) {
    mSetRCFormatType(VT_COL, column, kTypeText);
    return;
  }
  if (WorkVariable* variable = mFetchRCVariable(VT_COL, column)) variable->cmVarData.mClearValueOrder(MTRUE);
  const INT4 type = mGetRCFormatType(VT_COL, column);
  if (type != kTypeExponential && type != kTypeDateTime) mSetRCFormatType(VT_COL, column, kTypeFixed);
}

void mFSetColTextFormat(const INT4& column, const INT4& width) { mSetColTextFormat(column, width); }

INT4 mGetColPrintWidth(const INT4& column) {
  const WorkVariable* variable = mFindRCVariable(VT_COL, column);
  if (!variable) variable = mGetDefaultVariable();
  const WorkFormat* format = variable->format;
  if (!format) return 0;
  switch (mGetRCFormatType(VT_COL, column)) {
    case kTypeText:
      return variable->cmVarData.mGetTextWidth();
    case kTypeFixed:
    case kTypeExponential:
    case kTypeThirdStyle:
      return format->mGetFieldWidth();
    case kTypeDateTime:
      return TimeLayoutWidth(*format);
    default:
      return 0;
  }
}
