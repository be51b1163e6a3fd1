// The one-shot marks that a design dialog leaves on the current design record for
// the design command its generated text runs, and what that command asks of the
// record: whether a two-level factorial design's terms are to be handed to the
// record (and the terms themselves), whether a stored design without blocks wants
// a Blocks column of ones, the design's total runs and its Blocks column.
//
// The default object answers from the current design record and the marks of
// DesignState.h (a command typed by the user finds every mark clear); a test
// replaces it whole to drive the store routines.
#pragma once
#include <vector>

#include "qvxtypes.h"

class DesignCommandMarks {
 public:
  virtual ~DesignCommandMarks() = default;
  // Whether the record waits for the terms of the two-level factorial design
  // being stored, and the term codes handed to it then.
  virtual bool factorialStorePending();
  virtual void setFactorialTerms(const std::vector<INT4>& codes);
  // Takes (and clears) the mark that the stored design has no blocks; answers the
  // record's store flag when the mark was set, else false.
  virtual bool takeStoreDesignFlag();
  // The record's total runs, and its Blocks column (3, or 4 with a CenterPt column).
  virtual INT4 totalRunsForBlocks();
  virtual INT4 blocksColumnForStore();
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
