// What the Session window asks of the data editor before it takes a typed command:
// whether a cell edit is pending, the data window to bring forward after its
// refusal, and the worksheet that Ctrl+D opens.
//
// A cell edit is pending while the current worksheet's editor state says so
// (bCellChangePending); the data window brought forward is the current worksheet's
// (mDEShowDataWindow), and the Ctrl+D target is the worksheet remembered here. Tests steer these by installing a
// CellEditState of their own.
#pragma once
#include "qvxtypes.h"

// 1 while the data window holds an edited cell value not yet accepted.
MBOOL mDEIsCellChangePending();
// Brings the current worksheet's data window forward and makes it the active MDI
// child (after the Session window refused a command while a cell edit is pending).
void mDEActivateDataWindow();
// The worksheet that Ctrl+D goes to (its handle; 0: none), none as the program
// starts (a state record).
struct CtrlDTarget {
  MHWND worksheet = nullptr;
};
CtrlDTarget& mCtrlDTarget();
// Remembers the current worksheet as the target of Ctrl+D.
void mSetCTRLDtoCurrentWorksheet();
// The handle of the worksheet remembered by mSetCTRLDtoCurrentWorksheet (0: none).
MHWND mGetCTRLDWorksheet();

class CellEditState {
 public:
  virtual ~CellEditState() = default;
  virtual MBOOL isCellChangePending();
  virtual void activateDataWindow();
};
CellEditState& mCellEditState();
void mSetCellEditState(CellEditState* state);  // nullptr restores the default
