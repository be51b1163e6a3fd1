// Variable access by kind and number: the values of stored constants, including the
// predefined constants K998, K999 and K1000, and the entries for an explicit
// worksheet (see VariableAccess.h).
#define QVX_MODULE "VariableAccess"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "compute/WorksheetServices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorkDataArea.h"

namespace {

constexpr INT4 kMissingConstant = 998;  // reads as the missing value while unset
constexpr INT4 kEConstant = 999;        // reads as e
constexpr INT4 kPiConstant = 1000;      // reads as pi

// Fetches constant k for a new value: created when absent and, when undo is on,
// saved with its values into the undo snapshot before its data are cleared (the
// save inside the value setter would otherwise find the cleared constant).
WorkVariable* ConstantForNewValue(INT4 k) {
  WorkVariable* constant = mFetchRCVariable(VT_CONST, k);
  if (!constant) return nullptr;
  mSaveVariableRefForUndo(&constant->ref, MFALSE);
  constant->cmVarData.mClearData();
  return constant;
}

void RecordChange(INT4 k) {
  const INT4 kind = VT_CONST;
  const INT4 worksheet = 0;
  VARCHG(kind, k, worksheet);
}

// The variable of that worksheet, or null; creates nothing.
const WorkVariable* FindIn(Worksheet* worksheet, INT4 kind, INT4 number) {
  return worksheet && number >= 1 ? worksheet->mFindVariable(number, kind) : nullptr;
}

}  // namespace

MBOOL mGetConstValue(INT4 k, double& value) {
  MBOOL set = MFALSE;
  if (const WorkVariable* constant = mFindRCVariable(VT_CONST, k)) {
    value = mGetRCTextWidth(VT_CONST, k) < 1 ? constant->cmVarData.mGetNumericValue(1, 1) : GETUNSET();
    set = value != GETUNSET() ? MTRUE : MFALSE;
  } else {
    value = mGetDefaultConstant()->cmVarData.mGetNumericValue(1, 1);
  }
  if (k < kMissingConstant || set) return set;
  switch (k) {
    case kMissingConstant:
      value = kMissingValue;
      return MTRUE;
    case kEConstant:
      value = GETE();
      return MTRUE;
    case kPiConstant:
      value = GETPI();
      return MTRUE;
    default:
      value = mGetDefaultConstant()->cmVarData.mGetNumericValue(1, 1);
      return MFALSE;
  }
}

MBOOL mFGetConstValue(const INT4& k, double& value) { return mGetConstValue(k, value); }

void mSetConstValue(INT4 k, double value) {
  if ((k == kMissingConstant && value == kMissingValue) || (k == kEConstant && value == GETE()) ||
      (k == kPiConstant && value == GETPI()))
    return;
  WorkVariable* constant = ConstantForNewValue(k);
  if (!constant) return;
  constant->cmVarData.mSetNumericValue(1, 1, value, MTRUE);
  RecordChange(k);
}

void mFSetConstValue(const INT4& k, const double& value) { mSetConstValue(k, value); }

MBOOL mGetConstText(INT4 k, INT4 size, char* buffer) {
  const WorkVariable* constant = mFindRCVariable(VT_CONST, k);
  const INT4 width = mGetRCTextWidth(VT_CONST, k);
  if (!constant || width < 1) return MFALSE;
  if (width > size) {
    mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return MTRUE;
  }
  constant->cmVarData.mGetTextValue(1, 1, buffer, size + 1);
  return MTRUE;
}

// The buffer is as wide as the constant's text, so that a text of any length is
// read whole and never found too long for it; the caller's field then takes what
// fits.
std::string mConstText(INT4 k, INT4 most) {
  const INT4 width = std::max(mGetRCTextWidth(VT_CONST, k), 0);
  if (width == 0) return {};
  std::vector<char> buffer(static_cast<size_t>(width) + 2, '\0');
  if (!mGetConstText(k, width, buffer.data())) return {};
  std::string text = buffer.data();
  if (most >= 0 && text.size() > static_cast<size_t>(most)) text.resize(static_cast<size_t>(most));
  return text;
}

void mFGetConstText(const INT4& k, FSTRING text, INT4& length, const INT4& maxlength) {
  const std::string whole = mConstText(k, std::max(maxlength, 0));
  length = static_cast<INT4>(whole.size());
  mFStringSet(text, maxlength, whole.c_str());
}

void mSetConstText(INT4 k, const char* text) {
  WorkVariable* constant = ConstantForNewValue(k);
  if (!constant) return;
  constant->cmVarData.mSetTextValue(1, 1, text, MTRUE);
  RecordChange(k);
}

void mFSetConstText(const INT4& k, FSTRING text, const INT4& length) {
  std::vector<char> copy(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  if (text.ptText && length > 0) std::copy(text.ptText, text.ptText + length, copy.begin());
  mSetConstText(k, copy.data());
}

// ------------------------------------------------------------ an explicit worksheet

INT4 mGetWsRCRowCt(INT4 kind, INT4 number, Worksheet* worksheet) {
  const WorkVariable* variable = FindIn(worksheet, kind, number);
  // The data object's row count: the values of a worksheet that is not current live
  // in its data objects, where the work area's length says nothing.
  return variable ? variable->cmVarData.mGetRowCt() : 0;
}

INT4 mGetWsRCTextWidth(INT4 kind, INT4 number, Worksheet* worksheet) {
  const WorkVariable* variable = FindIn(worksheet, kind, number);
  return (variable ? variable : mGetDefaultVariable())->cmVarData.workTextWidth;
}

MBOOL mIsWsRCEmpty(INT4 kind, INT4 number, Worksheet* worksheet) {
  const WorkVariable* variable = FindIn(worksheet, kind, number);
  return !variable || variable->cmVarData.mIsDataEmpty() ? MTRUE : MFALSE;
}

MBOOL mIsWsRCText(INT4 kind, INT4 number, Worksheet* worksheet) {
  const WorkVariable* variable = FindIn(worksheet, kind, number);
  return variable && (variable->cmVarData.mHasTextWidth() || variable->cmVarData.mGeteDataType() == DATA_TEXT)
             ? MTRUE
             : MFALSE;
}
