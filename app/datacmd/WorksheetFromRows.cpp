// The steps the Subset and Split worksheet commands share (see WorksheetFromRows.h).
#include "datacmd/WorksheetFromRows.h"

#include <cctype>
#include <string>

#include "datacmd/WorksheetWindowLinks.h"
#include "interp/OutputBridge.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kColumnsLeftOut = 5000;
constexpr INT4 kMatricesLeftOut = 5001;

// A count of zero or less writes no note, so the selecting functions pass on what they counted
// without testing it.
void NoteLeftOut(INT4 code, INT4 count) {
  if (count <= 0) return;
  PendingMessage pm;
  pm.Report(code, 1, count, kPendingNote, 1);
}

}  // namespace

std::string mSubcommandWord(const CDLQVXCommand& node) {
  // A node without a name gives an empty word, since a std::string must not be built from a null
  // pointer.
  std::string word(node.strName.Text() ? node.strName.Text() : "");
  // The min keeps a shorter name at its own length; a plain resize to 4 would pad it with null
  // characters and no comparison would match.
  word.resize(std::min<size_t>(word.size(), 4));
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

void mSelectColumns(INT4 n, const CDLVariableList& given, WorksheetContents& contents) {
  INT4 excluded = 0;
  mCDLGetColumnsOfLength(n, given, contents.columns, excluded);
  NoteLeftOut(kColumnsLeftOut, excluded);
}

// The row count n and the list apply to the matrices only; constants are taken whenever
// withConstants is set, whatever n is.
void mSelectMatricesAndConstants(INT4 n, const CDLVariableList& given, MBOOL withMatrices, MBOOL withConstants,
                                 WorksheetContents& contents) {
  if (withMatrices) {
    INT4 excluded = 0;
    mCDLGetMatricesOfLength(n, given, contents.matrices, excluded);
    NoteLeftOut(kMatricesLeftOut, excluded);
  }
  if (!withConstants) return;
  Worksheet* source = mGetCurrentWorksheet();
  const VariableTable* table = source ? source->mGetVariableTable(VT_CONST) : nullptr;
  // Without a current worksheet or a table of constants the list of constants simply stays as it
  // was.
  if (!table) return;
  for (WorkVariable* k : *table)
    if (k && k->mIsVariableInUse()) contents.constants.push_back(k);
}

// Success changes the current worksheet, so a caller that still needs the source must fetch its
// pointer before this call.
Worksheet* mOpenWorksheetForRows() {
  if (mWorksheetWindowLinks().openNewWorksheet() != 1) return nullptr;
  return mGetCurrentWorksheet();
}

void mCopyContents(const WorksheetContents& contents, Worksheet* source, Worksheet* destination,
                   const std::vector<INT4>& rows) {
  mCDLCopyColumnRows(contents.columns, source, destination, rows);
  mCDLCopyMatrixRows(contents.matrices, source, destination, rows);
  for (WorkVariable* k : contents.constants) {
    WorkVariable* target = destination->mGetVariable(k->ref.number, VT_CONST);
    // A constant with no counterpart in the destination is passed over and the rest are still
    // copied.
    if (!target) continue;
    mCopyVariable(k, target, MTRUE);
    mCDLCopyColumnValues(k, target);
  }
}

MBOOL mRefusedInLocalMacro(const char* word) {
  if (!mInLocalMacro()) return MFALSE;
  mStreamPutText((std::string("** NOTE ** ") + word + " not supported in local mode").c_str());
  mStreamForceLine();
  return MTRUE;
}
