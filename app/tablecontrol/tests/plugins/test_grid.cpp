// A stand-in table control library: every function records its name and its
// arguments and returns a value of its own, so a test sees what reached the library.
// Built twice: whole, and without its last function.
#include <cstdint>

using Arg = std::intptr_t;

extern "C" {
// Exported with C linkage so that a test can find it by its plain name. Holds 63 characters and
// the terminator.
__declspec(dllexport) char gLastCall[64];
// Five slots fit the longest call, GetColumnString with the window and four arguments.
__declspec(dllexport) Arg gLastArgs[5];
__declspec(dllexport) int gCalls;
}

namespace {
// Arguments not given are stored as 0, so nothing from an earlier call remains in the unused
// slots.
int Record(const char* name, int result, Arg a = 0, Arg b = 0, Arg c = 0, Arg d = 0, Arg e = 0) {
  int i = 0;
  // Stops at 63 characters, leaving room for the terminator; a longer name would be cut.
  for (; name[i] && i < 63; ++i) gLastCall[i] = name[i];
  gLastCall[i] = '\0';
  gLastArgs[0] = a; gLastArgs[1] = b; gLastArgs[2] = c; gLastArgs[3] = d; gLastArgs[4] = e;
  ++gCalls;
  return result;
}
}  // namespace

#define EXPORT extern "C" __declspec(dllexport) int
// Results run from 101 in the order the program looks the names up, so each equals 101 plus the
// entry's index: Register is 0 and gives 101, GetActiveCell is 16 and gives 117.
EXPORT mTableControlRegister(Arg i) { return Record("Register", 101, i); }
EXPORT mTableControlUnregister(Arg i) { return Record("Unregister", 102, i); }
EXPORT mTableControlInit(Arg w, Arg r) { return Record("Init", 103, w, r); }
EXPORT mTableControlSetColumnString(Arg w, Arg a, Arg b, Arg c) { return Record("SetColumnString", 104, w, a, b, c); }
EXPORT mTableControlSetComboboxChoices(Arg w, Arg a, Arg b) { return Record("SetComboboxChoices", 105, w, a, b); }
EXPORT mTableControlGetColumnString(Arg w, Arg a, Arg b, Arg c, Arg d) {
  return Record("GetColumnString", 106, w, a, b, c, d);
}
EXPORT mTableControlSetColumnStyle(Arg w, Arg a, Arg b) { return Record("SetColumnStyle", 107, w, a, b); }
EXPORT mTableControlSetColLabelText(Arg w, Arg a, Arg b) { return Record("SetColLabelText", 108, w, a, b); }
EXPORT mTableControlGetColLabelText(Arg w, Arg a, Arg b, Arg c) { return Record("GetColLabelText", 109, w, a, b, c); }
EXPORT mTableControlGetColTextLimit(Arg w, Arg a) { return Record("GetColTextLimit", 110, w, a); }
EXPORT mTableControlSetColTextLimit(Arg w, Arg a, Arg b) { return Record("SetColTextLimit", 111, w, a, b); }
EXPORT mTableControlSetColCellBkColor(Arg w, Arg a, Arg b, Arg c) {
  return Record("SetColCellBkColor", 112, w, a, b, c);
}
EXPORT mTableControlSetFocus(Arg w, Arg a, Arg b) { return Record("SetFocus", 113, w, a, b); }
EXPORT mTableControlSetColumnWidth(Arg w, Arg a, Arg b) { return Record("SetColumnWidth", 114, w, a, b); }
EXPORT mTableControlGetColumnWidth(Arg w, Arg a) { return Record("GetColumnWidth", 115, w, a); }
EXPORT mTableControlInvalidate(Arg w) { return Record("Invalidate", 116, w); }
#ifndef TEST_GRID_WITHOUT_ACTIVE_CELL
// Left out of the partial build. As the last name looked up, its absence tests a binding that
// fails after every other name was found.
EXPORT mTableControlGetActiveCell(Arg w, Arg r) { return Record("GetActiveCell", 117, w, r); }
#endif
