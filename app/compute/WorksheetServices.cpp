// Worksheet-level services of the computation side: the worksheet limit, the change
// record and the scratch texts (see WorksheetServices.h).
#include "compute/WorksheetServices.h"

#include <initializer_list>

#include "qvxconsts.h"
#include "compute/InterpreterSession.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "resources/ProgramStrings.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetData.h"

namespace {

ScratchTexts g_scratch;

constexpr INT4 kNameTextLength = 32;
constexpr INT4 kScratchTextLength = 81;
constexpr INT4 kReportError = 2;  // message kind of an error

}  // namespace

MBOOL mCheckWorksheetLimit() {
  if (mCGetWorksheetCount() < kMaxWorksheets) return MTRUE;
  mInterpreterSession().windowMessage(static_cast<INT4>(IDS_MAX_WORKSHEETS), 0, kReportError);
  return MFALSE;
}

void VARCHG(const INT4& kind, const INT4& number, const INT4&) {
  if (mIsMacroLocalVar(kind, number)) {
    // The change notice below forgets a column's kept text width; a local one is
    // forgotten here.
    if (kind == VT_COL) mForgetColumnTextWidth(number);
    return;
  }
  mCNoteVariableChanged(kind, number);
  if (kind >= VT_CONST && kind <= VT_MAT) {
    mMarkWorksheetChanged();
    if (kind == VT_COL) mFNoteColumnChanged(number);
  }
  mFRequestInfoRepaint();
}

void mVarChanged(INT4 kind, INT4 number, INT4 worksheet) { VARCHG(kind, number, worksheet); }

ScratchTexts& mScratchTexts() { return g_scratch; }

void mCreateScratchTexts() {
  if (g_scratch.name.ptText) return;
  g_scratch.name = mFStringAlloc(nullptr, kNameTextLength);
  g_scratch.text1 = mFStringAlloc(nullptr, kScratchTextLength);
  g_scratch.text2 = mFStringAlloc(nullptr, kScratchTextLength);
}

void mFreeScratchTexts() {
  for (FSTRING* text : {&g_scratch.name, &g_scratch.text1, &g_scratch.text2}) {
    if (text->ptText) mFStringFree(*text);
    *text = FSTRING{nullptr, 0};
  }
}
