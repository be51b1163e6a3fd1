// Display formats by kind and number (see FormatAccess.h).
#define QVX_MODULE "FormatAccess"

#include "compute/FormatAccess.h"

#include "compute/VariableAccess.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

FormatAccessHooks g_hooks;

constexpr INT4 kTypeText = 0;
constexpr INT4 kTypeFixed = 1;
constexpr INT4 kTypeExponential = 2;
constexpr INT4 kTypeDateTime = 3;
constexpr INT4 kTypeBase = 4;
constexpr INT4 kTypeThirdStyle = 5;

// Replaces the variable's format by a base format with the same common attributes.
void GiveBaseFormat(WorkVariable& variable) {
  // A variable without a format does not return here and gets a base format below. One that
  // already has it returns before the undo save, so repeating the call records no undo.
  if (variable.format && variable.format->kind == FORMAT_UNTYPED) return;
  mSaveVariableRefForUndo(&variable.ref, MTRUE);
  WorkFormat* base = mNewWorkFormat(FORMAT_UNTYPED, &variable.ref);
  // The attributes are read from the old format, so the copy must come before the delete.
  if (variable.format) base->mAssignFormat(*variable.format);
  delete variable.format;
  variable.format = base;
}

}  // namespace

FormatAccessHooks& mFormatAccessHooks() { return g_hooks; }

void mSetDefaultFormatWidth(INT4 width) {
  if (g_hooks.setDefaultFormatWidth) {
    g_hooks.setDefaultFormatWidth(width);
    return;
  }
  // Without a hook, a default variable that has no format is left alone and the width is dropped;
  // the cast limits widths to the 16-bit range.
  if (WorkFormat* format = mGetDefaultVariable()->format) format->width = static_cast<INT2>(width);
}

INT4 mGetRCFormatType(INT4 kind, INT4 number) {
  const WorkVariable* variable = mFindRCVariable(kind, number);
  return mGetFormatType((variable ? variable : mGetDefaultVariable())->format);
}

INT4 mGetFormatType(const WorkFormat* format) {
  if (!format) return kTypeBase;
  switch (format->kind) {
    case FORMAT_UNTYPED:
      return kTypeBase;
    case FORMAT_NUMERIC: {
      const INT4 style = static_cast<const WorkNumericFormat*>(format)->numericStyle;
      // A numeric style outside 0 to 2 is reported as 0, the same as a text format.
      return style == 0 ? kTypeFixed : style == 1 ? kTypeExponential : style == 2 ? kTypeThirdStyle : kTypeText;
    }
    case FORMAT_TIME:
      return kTypeDateTime;
    default:
      return kTypeText;
  }
}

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
      // The cast relies on the call above having left a FORMAT_NUMERIC object in place. The styles
      // mirror mGetFormatType: type 5 is stored as style 2 and read back as 5.
      static_cast<WorkNumericFormat*>(variable->format)->numericStyle =
          type == kTypeFixed ? 0 : type == kTypeExponential ? 1 : 2;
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

void mSetColTextFormat(INT4 column, INT4 width) {
  if (width != 0) {
    mSetRCFormatType(VT_COL, column, kTypeText);
    return;
  }
  // Fetching creates an absent column, so the type read next is normally the column's own and not
  // the default variable's.
  if (WorkVariable* variable = mFetchRCVariable(VT_COL, column)) variable->cmVarData.mClearValueOrder(MTRUE);
  const INT4 type = mGetRCFormatType(VT_COL, column);
  // Types 0, 4 and 5 all become 1, so a column of numeric style 2 ends with style 0, while
  // exponential and date/time columns keep their format.
  if (type != kTypeExponential && type != kTypeDateTime) mSetRCFormatType(VT_COL, column, kTypeFixed);
}
