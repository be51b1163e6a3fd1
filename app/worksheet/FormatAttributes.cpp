// Single format attributes by kind and number: the getters (answered for an absent
// variable by the default variable's format) and the setters (the variable is
// created when absent; the format's own setters save it for undo).
#define QVX_MODULE "FormatAccess"

#include "worksheet/FormatAccess.h"
#include "worksheet/FormatAccessInternal.h"
#include "worksheet/CurrentVariables.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"

// Reads and writes one format attribute at a time for the variable given by kind and number. The
// getters go through this lookup, which creates nothing and falls back to the default variable's
// format when the variable is absent or has no format of its own. The setters go through
// SetAttribute, which fetches the variable, creating it if needed, and runs a small lambda on its
// format. The reference returned here is to the live format, so it must not be kept across a call
// that replaces that format, as mCopyColFormat does.
const WorkFormat& mAnsweringFormat(INT4 kind, INT4 number) {
  const WorkVariable* variable = mFindRCVariable(kind, number);
  if (variable && variable->format) return *variable->format;
  return *mGetDefaultVariable()->format;
}

namespace {

const WorkFormat& AnsweringFormat(INT4 kind, INT4 number) { return mAnsweringFormat(kind, number); }

// The format of the variable, created when absent; null without a current worksheet.
WorkFormat* FetchedFormat(INT4 kind, INT4 number) {
  // Unlike the getters' lookup, this has no fallback to the default variable's format, so a setter
  // aimed at an absent variable does not change the format that other absent variables answer
  // with.
  WorkVariable* variable = mFetchRCVariable(kind, number);
  return variable ? variable->format : nullptr;
}

// Calls the setter on the fetched format and, when asked, marks the format changed.
template <typename Setter>
void SetAttribute(INT4 kind, INT4 number, bool markChanged, Setter setter) {
  WorkFormat* format = FetchedFormat(kind, number);
  // Null means there is no current worksheet or the variable has no format. The setting is then
  // dropped silently, as the setters return nothing to their callers.
  if (!format) return;
  setter(*format);
  // The width, data width, fixed-width, auto-widen and pending width setters ask for this mark;
  // the refresh, automatic, default column width, decimals, digits and date setters do not. A new
  // setter has to choose one or the other.
  if (markChanged) format->mSetFormatChanged(MTRUE);
}

}  // namespace

// ------------------------------------------------------------------------ getters

INT2 mGetRCWidth(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).width; }
INT2 mGetRCDataWidth(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).dataWidth; }
MBOOL mGetRCWidthFixed(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).widthSetIndividually; }
MBOOL mGetRCAutoWiden(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).autoWiden; }
INT2 mGetRCPendingWidth(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).pendingWidth; }
MBOOL mGetRCRefreshPending(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).keepFormatOnce; }
MBOOL mGetRCAutomatic(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).automatic; }

INT4 mGetRCDisplayWidth(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).mGetDisplayWidth(); }
// The INT4 result is narrowed to INT2 here, so a width outside the INT2 range would not reach the
// caller unchanged.
INT2 mFGetColDisplayWidth(const INT4& column) { return static_cast<INT2>(mGetRCDisplayWidth(VT_COL, column)); }

INT4 mGetRCDecimals(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).mGetDecimals(); }
// Narrowed to INT2 like the display width, while mGetRCDecimals keeps the full INT4.
INT2 mFGetColDecimals(const INT4& column) { return static_cast<INT2>(mGetRCDecimals(VT_COL, column)); }
INT4 mGetRCIntDigits(INT4 kind, INT4 number) { return AnsweringFormat(kind, number).mGetDigits(); }

void mGetRCDateFmt(INT4 kind, INT4 number, TimeFormatRecord* record) {
  AnsweringFormat(kind, number).mGetPackedTimeFormat(record);
}

void mFGetRCDateFmt(const INT4& column, TimeFormatRecord& record) { mGetRCDateFmt(VT_COL, column, &record); }

INT4 mGetRCFormatType(INT4 kind, INT4 number) { return mGetFormatType(&AnsweringFormat(kind, number)); }

// ------------------------------------------------------------------------ setters

void mSetRCWidth(INT4 kind, INT4 number, INT4 width) {
  SetAttribute(kind, number, true, [&](WorkFormat& f) { f.mSetFormatWidth(width); });
}

void mSetRCDataWidth(INT4 kind, INT4 number, INT4 width) {
  SetAttribute(kind, number, true, [&](WorkFormat& f) { f.mSetFormatWidthDefault(width); });
}

void mSetRCWidthFixed(INT4 kind, INT4 number, MBOOL flag) {
  SetAttribute(kind, number, true, [&](WorkFormat& f) { f.mSetFormatAttrC(flag); });
}

void mSetRCAutoWiden(INT4 kind, INT4 number, MBOOL flag) {
  SetAttribute(kind, number, true, [&](WorkFormat& f) { f.mSetFormatAttrD(flag); });
}

void mFSetColAutoWiden(const INT4& column, const INT4& flag) {
  // Only the value 1 switches the attribute on; 0, 2 and -1 all become MFALSE.
  mSetRCAutoWiden(VT_COL, column, flag == 1 ? MTRUE : MFALSE);
}

void mSetRCPendingWidth(INT4 kind, INT4 number, INT4 width) {
  SetAttribute(kind, number, true, [&](WorkFormat& f) { f.mSetFormatAttrE(width); });
}

void mSetRCRefreshPending(INT4 kind, INT4 number, MBOOL flag) {
  // mFSetRCFormat sets this same attribute on each format it puts in place, there directly on the
  // new copy.
  SetAttribute(kind, number, false, [&](WorkFormat& f) { f.mSetFormatAttrF(flag); });
}

void mSetRCAutomatic(INT4 kind, INT4 number, MBOOL flag) {
  SetAttribute(kind, number, false, [&](WorkFormat& f) { f.mSetFormatAutomatic(flag); });
}

void mSetRCDefaultColumnWidth(INT4 kind, INT4 number, INT4 width) {
  SetAttribute(kind, number, false, [&](WorkFormat& f) { f.mSetDefaultColumnWidth(width); });
}

void mSetRCDecimals(INT4 kind, INT4 number, INT4 decimals) {
  SetAttribute(kind, number, false, [&](WorkFormat& f) { f.mSetDecimals(decimals); });
}

void mSetRCIntDigits(INT4 kind, INT4 number, INT4 digits) {
  SetAttribute(kind, number, false, [&](WorkFormat& f) { f.mSetDigits(digits); });
}

void mSetRCDateFmt(INT4 kind, INT4 number, const TimeFormatRecord* record) {
  SetAttribute(kind, number, false, [&](WorkFormat& f) { f.mSetPackedTimeFormat(record); });
}

void mFSetRCDateFmt(const INT4& column, const TimeFormatRecord& record) { mSetRCDateFmt(VT_COL, column, &record); }
