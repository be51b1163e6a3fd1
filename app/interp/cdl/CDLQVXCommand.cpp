// The parsed tree of a definition-driven command (see CDLQVXCommand.h).
#define QVX_MODULE "CDLQVXCommand"
#include "interp/cdl/CDLQVXCommand.h"

#include "compute/WorkArea.h"
#include "interp/cdl/CDLArgPat.h"
#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/Worksheet.h"

namespace {
INT4 g_commitNesting = 0;  // CommitOutputs runs nested for the subtree
}  // namespace

CDLQVXCommand* CDLQVXCommand::Find(const char* name) {
  if (mCDLSameName(strName, name)) return this;
  for (auto child = lstChildren.rbegin(); child != lstChildren.rend(); ++child)
    if (CDLQVXCommand* found = (*child)->Find(name)) return found;
  return nullptr;
}

void CDLQVXCommand::AddChild(std::unique_ptr<CDLQVXCommand> node, const char* parentName, MBOOL repeatable) {
  CDLQVXCommand* parent = Find(parentName);
  if (!parent) {
    mAssert("pcmParentCmnd != 0", QVX_MODULE, 102, MFALSE, 0);
    return;
  }
  if (!repeatable) {
    for (auto child = parent->lstChildren.begin(); child != parent->lstChildren.end(); ++child) {
      if (mCDLSameName((*child)->strName, node->strName)) {
        parent->lstChildren.erase(child);  // its destructor resets it
        break;
      }
    }
  }
  parent->lstChildren.push_back(std::move(node));
}

void CDLQVXCommand::Reset() {
  strName = String();
  strPattern = String();
  for (CDLArgValue& v : vecInputs) mCDLFreeArgValue(v);
  for (CDLArgValue& v : vecOutputs) mCDLFreeArgValue(v);
  vecInputs.clear();
  vecOutputs.clear();
  lstChildren.clear();  // each child resets itself as it goes
}

void CDLQVXCommand::CommitOutputs() {
  ++g_commitNesting;
  WorkBook* book = mGetWorkBook();
  for (CDLArgValue& v : vecOutputs) {
    WorkVariable* source = v.pVariable;
    if (!source) continue;
    const MHWND handle = source->ref.handle;
    book->mSetTempCurrentWorksheet(handle, MTRUE);
    if (Worksheet* ws = mGetCurrentWorksheet()) {
      WorkVariable* target = ws->mGetVariable(source->ref.number, source->ref.kind);
      if (target && target != source) {
        mCopyVariable(source, target, MFALSE);
        // A target without work-area storage took the copy into its own store;
        // the next command reads the current worksheet from the work area.
        mCPutPendingValues(target);
        ws->mSetWorksheetModified(MTRUE);
        // Both copy-once marks go, so that the next copy into it is a full one.
        target->copied = MFALSE;
        target->cmVarData.valuesCopied = MFALSE;
        target->cmVarData.attributesCopied = MFALSE;
      }
    }
    book->mSetTempCurrentWorksheet(handle, MFALSE);
  }
  for (auto& child : lstChildren) child->CommitOutputs();
  if (--g_commitNesting == 0) WRKPK0(mWorkArea());
}
