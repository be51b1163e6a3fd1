// What the Data window asks of the frame around it: its menu bar and Info-window
// selection when a Data window becomes active, the toolbar when one takes the focus,
// whether a menu command may run now and the question whether to save a worksheet
// before its window closes.
//
// The frame lies above the data editor and installs its answers at start-up
// (mInstallDataWindowFrame, shell). Until then, and in a program without a frame,
// the menus and the toolbar have nothing to follow, a command may always run and
// closing asks nothing (result 7, No: the worksheet is closed unsaved, as a
// windowless host discards its worksheets). Tests install a DataWindowFrame of
// their own.
#pragma once
#include "qvxtypes.h"

class DataWindowFrame {
 public:
  virtual ~DataWindowFrame() = default;
  // The Data window became the active MDI child: its menu bar goes up and the Info
  // window selects the current worksheet.
  virtual void windowActivated(MHWND /*window*/) {}
  // The Data window took the keyboard focus: the toolbar follows it.
  virtual void windowFocused(MHWND /*window*/) {}
  // 1 when a menu command may run now.
  virtual MBOOL isReadyForCommand() { return MTRUE; }
  // Asks whether to save the current worksheet before its window closes (the
  // arguments of the dialog engine's question); 0 and 2 refuse the close.
  virtual INT4 askSaveWorksheetChanges(INT4 /*a1*/, INT4 /*a2*/, INT4 /*a3*/, INT4 /*a4*/, INT4 /*a5*/,
                                       INT4 /*a6*/) {
    return 7;
  }
};
DataWindowFrame& mDataWindowFrame();
void mSetDataWindowFrame(DataWindowFrame* frame);  // nullptr restores the default
