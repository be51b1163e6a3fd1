// The one-shot marks that a design dialog leaves on the current design record for
// the design command its generated text runs, and what that command asks of the
// record: whether a two-level factorial design's terms are to be handed to the
// record (and the terms themselves), whether a stored design without blocks wants
// a Blocks column of ones, the design's total runs and its Blocks column.
//
// The design records are not built yet. Until they are, the default answers "no
// mark", which is what a command typed by the user finds; the store routines built
// on the answers run as they will then.
#pragma once
#include <vector>

#include "qvxtypes.h"

class DesignCommandMarks {
 public:
  virtual ~DesignCommandMarks() = default;
  // Whether the record waits for the terms of the two-level factorial design
  // being stored, and the term codes handed to it then.
  virtual bool factorialStorePending() { return false; }
  virtual void setFactorialTerms(const std::vector<INT4>& /*codes*/) {}
  // Takes (and clears) the mark that the stored design has no blocks.
  virtual bool takeStoreDesignFlag() { return false; }
  // The record's total runs, and its Blocks column (3, or 4 with a CenterPt column).
  virtual INT4 totalRunsForBlocks() { return 0; }
  virtual INT4 blocksColumnForStore() { return 3; }
  // Clears the record's mark that asks the dialogs to compare its factor names
  // with the worksheet (the factorial analysis has just read the columns).
  virtual void clearFactorCheck() {}
};
DesignCommandMarks& mDesignCommandMarks();
void mSetDesignCommandMarks(DesignCommandMarks* marks);  // nullptr restores the default

inline bool mDOEIsFactorialStorePending() { return mDesignCommandMarks().factorialStorePending(); }
inline void mDOESetFactorialTerms(const std::vector<INT4>& codes) { mDesignCommandMarks().setFactorialTerms(codes); }
inline bool mDOETakeStoreDesignFlag() { return mDesignCommandMarks().takeStoreDesignFlag(); }
inline INT4 mDOEGetTotalRunsForBlocks() { return mDesignCommandMarks().totalRunsForBlocks(); }
inline INT4 mDOEGetBlocksColumnForStore() { return mDesignCommandMarks().blocksColumnForStore(); }
inline void mDOEClearFactorCheck() { mDesignCommandMarks().clearFactorCheck(); }
