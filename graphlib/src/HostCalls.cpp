// The host call-backs of qvxgraf (see HostCalls.h).
#include "HostCalls.h"

#include <windows.h>

#include <cstring>

#include "GraphLibraryState.h"

// Forwards the library's requests to functions exported by the running program, found by name at
// run time, so nothing here links against the host. GetModuleHandleA(nullptr) yields the process's
// executable, not the library's own module. The wrappers look their export up again on each call,
// mostly through Call or CallVoid, and an absent export gives a fixed fallback or no action
// instead of a failure. The casts to function types are unchecked, so a wrapper's types must match
// the host's function exactly.
void* mFindHostExport(const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name));
}

namespace {
// Calls the host's export `name` of type Result(Args...), or returns `missing`.
template <class Result, class... Args>
Result Call(const char* name, Result missing, Args... args) {
  using Function = Result (*)(Args...);
  // Function is built from the template arguments, which is why wrappers with parameters spell the
  // types out: Call<INT4, char*, INT4> calls an INT4 (*)(char*, INT4).
  if (auto* f = reinterpret_cast<Function>(mFindHostExport(name))) return f(args...);
  return missing;
}
template <class... Args>
void CallVoid(const char* name, Args... args) {
  using Function = void (*)(Args...);
  if (auto* f = reinterpret_cast<Function>(mFindHostExport(name))) f(args...);
}
}  // namespace

// The host receives the addresses of this function's own parameters, which are valid only until
// the call returns.
void mHostQvxError(INT4 number, INT4 severity) { CallVoid<const INT4*, const INT4*>("mQvxError", &number, &severity); }
// The host's result is read as size_t and then widened; a missing export reads as 0 bytes free.
uint64_t mHostGetFreeSpace() { return Call<size_t>("mGetFreeSpace", 0); }
INT4 mHostQueryQvxError() { return Call<INT4>("mQueryQvxError", 0); }
void mHostResetIERROR() { CallVoid("mResetIERROR"); }
INT4 mHostUnitsInUnit() { return Call<INT4>("mUnitsInUnit", 0); }
INT4 mHostUnitsInTTY() { return Call<INT4>("mUnitsInTTY", 0); }
// The caller's buffer must hold 256 characters; without the export it stays unwritten and the
// result is 0.
INT4 mHostGetLstCmd(char* text256) { return Call<INT4, char*, INT4>("mGetLstCmd", 0, text256, 256); }
void mHostRedrawStatusBar() { CallVoid("mRedrawStatusBar"); }
void mHostStatusBarSetGraphMode(INT4 mode) { CallVoid<INT4>("mStatusBarSetGraphMode", mode); }
void mHostResetMenuBar(MHWND graph) { CallVoid<MHWND>("mResetMenuBar", graph); }
// The fallback is 1, so a host without this export still gets the graph's popup menus.
INT4 mHostOKToDisplayPopupMenu() { return Call<INT4>("mOKToDisplayPopupMenu", 1); }
void mHostToolbarCustomize(MHWND graph) { CallVoid<MHWND>("mToolbarCustomize", graph); }
// The result tells whether the host has the export, not whether a message was processed.
bool mHostProcessModalDlgMsg() {
  using Function = void (*)();
  auto* f = reinterpret_cast<Function>(mFindHostExport("mProcessModalDlgMsg"));
  if (!f) return false;
  f();
  return true;
}
void mHostSetCTRLDtoCurrent() { CallVoid("mSetCTRLDtoCurrent"); }
MHWND mHostCGetCurrentWorksheetHandle() { return Call<MHWND>("mCGetCurrentWorksheetHandle", nullptr); }
// Without the export, mGraphCreateChild turns the title "Plot" into the caption ": Plot".
void mHostCGetSpecWorksheetTitle(MHWND worksheet, char* buffer, INT4 size) {
  if (size > 0) buffer[0] = 0;  // an empty title when the host says nothing
  CallVoid<MHWND, char*, INT4>("mCGetSpecWorksheetTitle", worksheet, buffer, size);
}
void mHostSetDialogHelp(const char* title) { Call<INT4, const char*>("SetDialogHelp", 0, title); }
void mHostClearDialogHelp() { CallVoid("ClearDialogHelp"); }
// No size is passed and nothing is written when the export is missing, so the caller should
// initialise the buffer.
void mHostGetHelpFileName(char* buffer) { CallVoid<char*>("mGetHelpFileName", buffer); }
void mHostWHelp(INT4 command, INT4 context) {
  using Help = void (*)(const INT4*, const INT4*, const char*);
  if (auto* help = reinterpret_cast<Help>(mFindHostExport("mWHelp")))
    help(&command, &context, mGraphLibraryState().helpFile.c_str());
}
// 1 means that the host was called, not that it reported success.
INT4 mHostShowEmbeddedGraphs(MHWND dialog, const char* file) {
  auto* show = reinterpret_cast<void (*)(MHWND, const char*)>(mFindHostExport("mShowEmbeddedGraphs"));
  if (!show) return 0;
  show(dialog, file);
  return 1;
}
INT4 mHostOpenEmbeddedGraph(const char* file) {
  if (auto* open = reinterpret_cast<INT4 (*)(const char*)>(mFindHostExport("mOpenEmbeddedGraph"))) open(file);
  return 1;
}
INT4 mHostInYieldLoop() { return Call<INT4>("mInYieldLoop", 0); }
void mHostSetCurOptiPtr(void* plot) { CallVoid<void*>("mSetCurOptiPtr", plot); }
void* mHostGetCurOptiPtr() { return Call<void*>("mGetCurOptiPtr", nullptr); }
void mHostOptiPlotDestroy() { CallVoid("mOptiPlotDestroy"); }
void mHostSetOptiXVal(INT4 column, float x) { CallVoid<INT4, float>("mSetOptiXVal", column, x); }
void mHostUpdateOptiX(INT4 column, float x) { CallVoid<INT4, float>("mUpdateOptiX", column, x); }
// On false the four outputs keep their previous values.
bool mHostGetOptiPlotInfo(INT4& visibleFactors, INT4& factors, INT4& visibleResponses, INT4& responses) {
  using Function = void (*)(INT4*, INT4*, INT4*, INT4*);
  auto* f = reinterpret_cast<Function>(mFindHostExport("mGetOptiPlotInfo"));
  if (!f) return false;
  f(&visibleFactors, &factors, &visibleResponses, &responses);
  return true;
}
INT4 mHostGEChangeBook(void* book) { return Call<INT4, void*>("mGEChangeBook", 0, book); }
INT4 mHostIsBrushingInitialized() { return Call<INT4>("mIsBrushingInitialized", 0); }
void mHostInitializeBrushing() { CallVoid("mInitializeBrushing"); }
void mHostEndBrushing(INT4 intoEditMode) { CallVoid<INT4>("mEndBrushing", intoEditMode); }
void mHostGBDisplayIDs() { CallVoid("mGBDisplayIDs"); }
INT4 mHostRestartBrushing() { return Call<INT4>("mRestartBrushing", 0); }
void mHostTerminateBrushing() { CallVoid("mTerminateBrushing"); }
void mHostGESetIndexBrush(INT4 index) { CallVoid<INT4>("mGESetIndexBrush", index); }
void mHostTempRemoveBrushingHandles(INT4 flag) { CallVoid<INT4>("mTempRemoveBrushingHandles", flag); }
void mHostTempRemoveBrushingPoints(INT4 flag) { CallVoid<INT4>("mTempRemoveBrushingPoints", flag); }
// Showing and hiding are separate exports, so a host may supply either one alone.
void mHostShowBrushPalette(INT4 show) { CallVoid(show ? "mShowBrushPalette" : "mHideBrushPalette"); }
void mHostTestGraphHandedOver() { CallVoid("mTestGraphHandedOver"); }
const char* mHostGetTrueTypeName(INT2 position) {
  return Call<const char*, INT2>("mGetTrueTypeName", nullptr, position);
}
INT2 mHostGetTrueTypePosition(const char* name) {
  // The fallback -1 keeps a missing export distinct from position 0.
  return Call<INT2, const char*>("mGetTrueTypePosition", static_cast<INT2>(-1), name);
}
