// The table control library "QVXGRID.DLL", which the program does not link: it is
// loaded from the program's own folder when a dialog first needs a table, its
// seventeen functions are bound by name, and each table of a dialog goes through
// one TableControlBinding. Without the library, or with one name missing, every
// table call does nothing and returns 0.
#pragma once
#include <windows.h>

#include <cstdint>

#include "qvxbase.h"

// 1 when bound (loading the library when needed), 0 otherwise.
INT4 mBindTableControl();
// Binds and keeps the library loaded until mReleaseTableControl.
INT4 mPreloadTableControl();
// Clears the keep-loaded mark and unloads (at exit).
void mReleaseTableControl();
// Frees the library and forgets every entry point unless it is kept loaded.
void mUnloadTableControl();
// The library the binding loads: the program's folder unless a test names another
// file (null restores the program's folder).
void mSetTableControlLibraryPath(const char* path);
// Whether a library is loaded at the moment.
bool mTableControlLoaded();

// One table of a dialog. Every call but Register returns 0 and does nothing until
// Register succeeded; the arguments pass through to the library unchanged.
class TableControlBinding {
 public:
  using Arg = std::intptr_t;

  INT4 Register(HINSTANCE instance);
  INT4 Unregister();
  INT4 Init(HWND window, void* initRecord);
  INT4 SetColumnString(Arg a, Arg b, Arg c);
  INT4 SetComboboxChoices(Arg a, Arg b);
  INT4 GetColumnString(Arg a, Arg b, Arg c, Arg d);
  INT4 SetColumnStyle(Arg a, Arg b);
  INT4 SetColLabelText(Arg a, Arg b);
  INT4 GetColLabelText(Arg a, Arg b, Arg c);
  INT4 SetColTextLimit(Arg a, Arg b);
  INT4 GetColTextLimit(Arg a);
  INT4 SetColCellBkColor(Arg a, Arg b, Arg c);
  INT4 SetFocus(Arg a, Arg b);
  INT4 SetColumnWidth(Arg a, Arg b);
  INT4 GetColumnWidth(Arg a);
  INT4 Invalidate();
  INT4 GetActiveCell(void* result);

  bool registered() const { return registered_ != 0; }

 private:
  INT4 registered_ = 0;
  HWND window_ = nullptr;
  HINSTANCE instance_ = nullptr;
};
