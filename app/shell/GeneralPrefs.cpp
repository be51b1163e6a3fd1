// The General preference page: its record, the store items, the accessors and the
// memory items (see GeneralPrefs.h). The dialog is GeneralPrefsDialog_w.cpp.
#include "shell/GeneralPrefs.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compute/WorkAreaMemory.h"
#include "files/store/DataFileLibrary.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "resources/PreferenceIds.h"
#include "session/SessionPrint.h"
#include "shell/LocaleSeparators.h"
#include "shell/ResourceText.h"
#include "shell/ShellWindowServices.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Keeps the General preferences as two records, applied and edited, and moves them between the
// store, the dialog and the running program through mGeneralPrefDriverProc. Load fills both
// records from the item tables, the dialog's changes become applied by operation 2, and operation
// 1 writes applied items to the store. The accessors read the applied record, so they do not show
// an edit that is still pending. The memory items come from the ini file instead, and
// mPreloadLibraries uses the applied memory setting, so it belongs after the load.
constinit ServiceSlot<LibraryPreloads> g_preloads;

constexpr UINT4 kGeneral = IDS_PREF_SECTION_GENERAL;
// Runs parallel to floatTraps: a code's position here is its index there. Code 138 stands at index
// 8, the element TrapField<8> loads from IDS_PREF_TRAP_STACK_OVERFLOW. There is no 137, so the
// index cannot be computed by subtracting 129.
constexpr INT4 kFloatTrapCodes[kFloatTrapCount] = {129, 130, 131, 132, 133, 134, 135, 136, 138, 139};

// An integer or boolean item of the store: its section, key, type and field.
struct StoreItem {
  UINT4 section;
  UINT4 key;
  INT4 type;
  // A function rather than a member pointer, so that plain members and elements of floatTraps fit
  // the same table.
  INT4& (*field)(GeneralPrefs&);
};

template <auto Member>
INT4& Field(GeneralPrefs& p) {
  // The cast lets signed and unsigned members share one accessor type. It checks nothing, so a
  // member named in the tables must have the size of INT4.
  return reinterpret_cast<INT4&>(p.*Member);
}
template <int Trap>
INT4& TrapField(GeneralPrefs& p) {
  return p.floatTraps[Trap];
}

// The items read at load, in the order read; "IndicatorSwitch", a text, is read
// after "ShowRecentFiles".
constexpr StoreItem kWorksheetSize = {IDS_PREF_SECTION_DATA, IDS_PREF_WORKSHEET_SIZE, PREF_LONG,
                                      Field<&GeneralPrefs::worksheetSize>};
// The items with a name of their own are those Save writes; naming them keeps section, key and
// type the same for reading and writing.
constexpr StoreItem kAlternateLanguage = {kGeneral, IDS_PREF_ALTERNATE_LANGUAGE, PREF_BOOL,
                                          Field<&GeneralPrefs::alternateLanguage>};
constexpr StoreItem kSeparatorWarnings = {kGeneral, IDS_PREF_SEPARATOR_WARNINGS, PREF_BOOL,
                                          Field<&GeneralPrefs::separatorWarnings>};
constexpr StoreItem kDynamicWorksheet = {kGeneral, IDS_PREF_DYNAMIC_WORKSHEET, PREF_BOOL,
                                         Field<&GeneralPrefs::dynamicWorksheet>};
// In neither read table: Load sets the field to 0 instead.
constexpr StoreItem kUndoEnabled = {kGeneral, IDS_PREF_UNDO_ENABLED, PREF_BOOL, Field<&GeneralPrefs::undoEnabled>};

constexpr StoreItem kReadBeforeText[] = {
    kWorksheetSize,
    kAlternateLanguage,
    kSeparatorWarnings,
    {kGeneral, IDS_PREF_MORE_NUMERICAL_ERROR_INFO, PREF_BOOL, Field<&GeneralPrefs::moreNumericalErrorInfo>},
    {kGeneral, IDS_PREF_MEMORY_MGMT, PREF_LONG, Field<&GeneralPrefs::memoryManagement>},
    {kGeneral, IDS_PREF_TRAP_INVALID, PREF_BOOL, TrapField<0>},
    {kGeneral, IDS_PREF_TRAP_DENORMAL, PREF_BOOL, TrapField<1>},
    {kGeneral, IDS_PREF_TRAP_ZERO_DIVIDE, PREF_BOOL, TrapField<2>},
    {kGeneral, IDS_PREF_TRAP_OVERFLOW, PREF_BOOL, TrapField<3>},
    {kGeneral, IDS_PREF_TRAP_UNDERFLOW, PREF_BOOL, TrapField<4>},
    {kGeneral, IDS_PREF_TRAP_INEXACT, PREF_BOOL, TrapField<5>},
    {kGeneral, IDS_PREF_TRAP_UNEMULATED, PREF_BOOL, TrapField<6>},
    {kGeneral, IDS_PREF_TRAP_SQRT_NEG, PREF_BOOL, TrapField<7>},
    {kGeneral, IDS_PREF_TRAP_STACK_OVERFLOW, PREF_BOOL, TrapField<8>},
    {kGeneral, IDS_PREF_TRAP_STACK_UNDERFLOW, PREF_BOOL, TrapField<9>},
    {kGeneral, IDS_PREF_STACK_CHECK, PREF_BOOL, Field<&GeneralPrefs::stackCheck>},
    {kGeneral, IDS_PREF_CRITICAL_ERROR_OPTION, PREF_LONG, Field<&GeneralPrefs::criticalErrorOption>},
    {kGeneral, IDS_PREF_SHOW_RECENT_FILES, PREF_BOOL, Field<&GeneralPrefs::showRecentFiles>},
};
constexpr StoreItem kReadAfterText[] = {
    {kGeneral, IDS_PREF_MEMORY_POOL_PAGE_SIZE, PREF_LONG, Field<&GeneralPrefs::memoryPoolPageSize>},
    {kGeneral, IDS_PREF_FILE_MEMORY_MAX, PREF_LONG, Field<&GeneralPrefs::fileMemoryPercent>},
    kDynamicWorksheet,
};

// The field must hold its default on entry, because any result but PREF_OK leaves it as it is.
void Read(MHANDLE store, const StoreItem& item, GeneralPrefs& record) {
  PREFDATA data{};
  data.type = item.type;
  INT4& field = item.field(record);
  if (item.type == PREF_BOOL)
    data.value.b = field;
  else
    data.value.l = field;
  if (mPREF_GetItemValue(store, item.section, item.key, &data) != PREF_OK) return;
  // Booleans are reduced to 0 or 1, whatever nonzero value the store returns.
  field = item.type == PREF_BOOL ? (data.value.b ? 1 : 0) : data.value.l;
}

void Write(MHANDLE store, const StoreItem& item, GeneralPrefs& record) {
  PREFDATA data{};
  data.type = item.type;
  if (item.type == PREF_BOOL)
    data.value.b = item.field(record) ? 1 : 0;
  else
    data.value.l = item.field(record);
  mPREF_SetItemValue(store, item.section, item.key, &data);
}

// A failed read returns before the fill, so the record's default text stays.
void ReadIndicatorSwitches(MHANDLE store, GeneralPrefs& record) {
  PREFDATA data{};
  data.type = PREF_STRING;
  data.value.sz[0] = '\0';
  if (mPREF_GetItemValue(store, kGeneral, IDS_PREF_INDICATOR_SWITCH, &data) != PREF_OK) return;
  // A longer text is cut to the field; a text of the field's whole length counts as
  // too long (every switch reads off).
  record.indicatorSwitches.fill('\0');
  const size_t length = strnlen(data.value.sz, kIndicatorSwitchLength);
  std::memcpy(record.indicatorSwitches.data(), data.value.sz, length);
}

// Works on a fresh record and publishes it once it is complete, so items missing from the store
// fall back to defaults and not to values of an earlier load.
void Load(MHANDLE store) {
  GeneralPrefs record;
  // The two switches' defaults are their values now.
  record.alternateLanguage = mLocaleSecondSwitch(2);
  // The argument 2 asks for the current value; the calls after the reading pass 0 or 1 to set it.
  record.separatorWarnings = mLocaleWarningSwitch(2);
  for (const StoreItem& item : kReadBeforeText) Read(store, item, record);
  ReadIndicatorSwitches(store, record);
  for (const StoreItem& item : kReadAfterText) Read(store, item, record);
  // Just the lower bound is enforced here. A size above kLargestWorksheet stays in the record, and
  // mGetPrefWorksheetSize answers it with the caller's fallback.
  record.worksheetSize = std::max(record.worksheetSize, kSmallestWorksheet);
  record.undoEnabled = 0;
  mLocaleWarningSwitch(record.separatorWarnings ? 1 : 0);
  mLocaleSecondSwitch(record.alternateLanguage ? 1 : 0);
  GeneralPrefsState& state = mGeneralPrefsState();
  state.applied = record;
  state.edited = state.applied;
  mSetUndoEnabled(MFALSE);
  // A later load still updates the record, but the running setting keeps the value of the first
  // one. The test must therefore come before loaded is set.
  if (!state.loaded) mSetDynamicWorksheet(state.applied.dynamicWorksheet ? MTRUE : MFALSE);  // kept for the run
  state.loaded = true;
}

void SavePrintSetup() {
  const HGLOBAL deviceMode = mSharedPrintDlg().hDevMode;
  if (!deviceMode) return;
  const std::string path = mPrintSetupPath();
  // Zero means the file was written; any other value is the error number put into the message.
  if (const UINT4 error = mWritePrintSetupFile(path.c_str(), deviceMode); error != 0) {
    char text[200];
    // The resource text serves as the format, so it must hold one conversion that fits a UINT4. A
    // long message is cut to 199 characters.
    std::snprintf(text, sizeof text, mResourceText(IDS_PRINT_PREFS_NOT_SAVED).c_str(), error);
    mMessageBox(text, "QUORVEX", MB_OK | MB_ICONEXCLAMATION);
  }
}

// Writes five items and, on request, the print setup; the other items in the read tables are not
// written here. The two locale switches also take effect at this point, not when operation 2
// accepts the edits.
void Save(MHANDLE store) {
  GeneralPrefs& applied = mGeneralPrefsState().applied;
  Write(store, kWorksheetSize, applied);
  Write(store, kAlternateLanguage, applied);
  Write(store, kSeparatorWarnings, applied);
  mLocaleSecondSwitch(applied.alternateLanguage ? 1 : 0);
  mLocaleWarningSwitch(applied.separatorWarnings ? 1 : 0);
  if (applied.savePrintSetup) SavePrintSetup();
  Write(store, kDynamicWorksheet, applied);
  Write(store, kUndoEnabled, applied);
}

}  // namespace

GeneralPrefsState& mGeneralPrefsState() {
  static GeneralPrefsState state;
  return state;
}

GeneralPrefs& mGeneralPrefsApplied() { return mGeneralPrefsState().applied; }
GeneralPrefs& mGeneralPrefsEdited() { return mGeneralPrefsState().edited; }
bool mGeneralPrefsChanged() { return mGeneralPrefsState().changed; }
void mSetGeneralPrefsChanged(bool changed) { mGeneralPrefsState().changed = changed; }

// Operations 2 and 3 are opposites: 2 copies edited over applied, 3 and 6 throw the edits away by
// copying applied back. Accepted edits reach the store with a following operation 1. The block
// matters to operation 5 alone and may be null.
INT4 mGeneralPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block) {
  switch (operation) {
    case 0: Load(store); return 1;
    case 1: Save(store); return 1;
    case 2:
      mGeneralPrefsState().applied = mGeneralPrefsState().edited;
      mGeneralPrefsState().changed = false;
      mSetUndoEnabled(MFALSE);
      return 1;
    case 3:
    case 6:
      mGeneralPrefsState().edited = mGeneralPrefsState().applied;
      mGeneralPrefsState().changed = false;
      return 1;
    case 5: return mRunGeneralPrefsDialog(block ? block->owner : nullptr);
    default: return 1;
  }
}

// The whole text must be the number: leading blanks pass, as strtoll skips them, but a trailing
// blank or letter is refused. The range is tested on the 64-bit value, before the cast could cut
// it, and strtoll's limit value on overflow fails that test too. On failure cells is left
// untouched.
bool mParseWorksheetSize(const char* text, INT4& cells) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < kSmallestWorksheet || value > kLargestWorksheet) return false;
  cells = static_cast<INT4>(value);
  return true;
}

// ------------------------------------------------------------------ accessors

INT4 mGetPrefWorksheetSize(INT4 fallback) {
  const INT4 size = mGeneralPrefsState().applied.worksheetSize;
  return size >= kSmallestWorksheet && size <= kLargestWorksheet ? size : fallback;
}

// A positive count set by mSetWorksheetCells wins over the preference; zero or less counts as not
// set.
INT4 mGetWorksheetCells() {
  const GeneralPrefsState& state = mGeneralPrefsState();
  return state.cells > 0 ? state.cells : state.applied.worksheetSize;
}

void mSetWorksheetCells(INT4 cells) {
  mGeneralPrefsState().cells = cells;
  mSetWorksheetSizePreference(cells);
}

// A code outside the table, such as 137, answers 1.
INT4 mGetFloatTrapOption(INT4 code) {
  for (INT4 i = 0; i < kFloatTrapCount; ++i)
    if (kFloatTrapCodes[i] == code) return mGeneralPrefsState().applied.floatTraps[i];
  return 1;
}

INT4 mGetMoreNumericalErrorInfo() { return mGeneralPrefsState().applied.moreNumericalErrorInfo; }
UINT4 mGetCriticalErrorOption() { return mGeneralPrefsState().applied.criticalErrorOption; }
INT4 mGetShowRecentFiles() { return mGeneralPrefsState().applied.showRecentFiles; }
UINT4 mGetDefMemoryPoolPageSize() { return mGeneralPrefsState().applied.memoryPoolPageSize; }

// n counts from 0, and any character but '0' is on. If "01" is shorter than
// kIndicatorSwitchLength, switch 0 is off, switch 1 is on and switch 2, past the end, is off.
INT4 mGetIndicatorSwitch(INT4 n) {
  const auto& switches = mGeneralPrefsState().applied.indicatorSwitches;
  const INT4 length = static_cast<INT4>(strnlen(switches.data(), switches.size()));
  if (length >= kIndicatorSwitchLength || n < 0 || n >= length) return 0;
  return switches[static_cast<size_t>(n)] == '0' ? 0 : 1;
}

double mPrefGetPercentFree() {
  const INT4 percent = mGeneralPrefsState().applied.fileMemoryPercent;
  // A percentage of 45 gives 0.45, while 0 or 101 gives 0.80.
  return percent >= 1 && percent <= 100 ? percent / 100.0 : 0.80;
}

// ---------------------------------------------------------------- memory items

INT4 mPageSizeMultiplierOf(INT4 value) { return value <= 0 ? 1 : value; }

// Takes 10 to 100 percent, both ends included; 5 gives 0.05, which is too low and becomes 0.75.
double mMaxPercentOfFreeMemoryOf(INT4 percent) {
  const double share = percent / 100.0;
  return share >= 0.10 && share <= 1.00 ? share : 0.75;
}

// Any text but "False", in either case, switches on, even "0" or "no"; a null or empty text is
// off.
bool mWorkingSetSwitchOf(const char* text) { return text && *text && lstrcmpiA(text, "False") != 0; }

// An empty text keeps the current size, but the floor applies to that as well. "200000" is raised
// to 500000, and a text without a leading number reads as 0 and ends there too.
size_t mWorkingSetSizeOf(const char* text, size_t current) {
  constexpr size_t kLeast = 500000;
  size_t value = current;
  if (text && *text) value = static_cast<size_t>(std::strtoull(text, nullptr, 10));
  return std::max(value, kLeast);
}

// The static reads the ini file on the first call, so a later change to the entry counts from the
// next run.
INT4 mGetPageSizeMultiplier() {
  static const INT4 multiplier = mPageSizeMultiplierOf(mIniGetInt("General", "PageSizeMultiplier", 1));
  return multiplier;
}

double mPrefGetMaxPercentOfFreeMemory() {
  static const double share = mMaxPercentOfFreeMemoryOf(mIniGetInt("General", "MaxPercentOfFreeMemory", 75));
  return share;
}

void mApplyWorkingSetPrefs() {
  static const bool enabled = [] {
    char text[64] = {};
    // With "True" as the default, a missing entry leaves the adjustment enabled.
    mIniGetString("General", "AdjustWorkingSetSizeEnabled", "True", text, sizeof text);
    return mWorkingSetSwitchOf(text);
  }();
  if (!enabled) return;
  LibraryPreloads& platform = mLibraryPreloads();
  size_t minimum = 0, maximum = 0;
  // The present sizes stand in for empty ini entries, so without them nothing is changed.
  if (!platform.workingSetSize(minimum, maximum)) return;
  char text[64] = {};
  mIniGetString("General", "MinWorkingSetSize", "", text, sizeof text);
  minimum = mWorkingSetSizeOf(text, minimum);
  mIniGetString("General", "MaxWorkingSetSize", "", text, sizeof text);
  maximum = mWorkingSetSizeOf(text, maximum);
  platform.setWorkingSetSize(minimum, maximum);
}

// ------------------------------------------------------------------ preloading

namespace {
// True while the three libraries of the preload are held, so that mUnloadLibraries releases just
// what was taken.
bool g_preloaded = false;
}  // namespace

// Setting 1 preloads on any machine, 0 leaves it to the memory size, and other values do not
// preload. With 0, a machine reporting 8000000 bytes does without.
bool mPreloadWanted(INT4 memoryManagement, unsigned long long totalPhysical) {
  return memoryManagement == 1 || (memoryManagement == 0 && totalPhysical >= 11000000ull);
}

void mPreloadLibraries() {
  LibraryPreloads& libraries = mLibraryPreloads();
  if (mPreloadWanted(mGeneralPrefsState().applied.memoryManagement, libraries.totalPhysicalMemory())) {
    libraries.bindDataFileLibrary();
    libraries.loadPrintLibrary();
    libraries.bindTableControl();
    g_preloaded = true;
  }
  // Outside the condition: the link manager is bound whatever the preload choice, and g_preloaded
  // says nothing about it.
  libraries.bindDdeLinkManager();
}

void mUnloadLibraries() {
  if (!g_preloaded) return;
  LibraryPreloads& libraries = mLibraryPreloads();
  libraries.releaseDataFileLibrary();
  libraries.unloadPrintLibrary();
  libraries.releaseTableControl();
  // Makes a second call do nothing and lets a later preload start afresh.
  g_preloaded = false;
}

void LibraryPreloads::bindDataFileLibrary() { mPreloadEFileLibrary(); }
void LibraryPreloads::releaseDataFileLibrary() { mFreePreloadedEFileLibrary(); }

unsigned long long LibraryPreloads::totalPhysicalMemory() {
  MEMORYSTATUSEX status{};
  // GlobalMemoryStatusEx fails unless dwLength is set first. The 0 returned on failure keeps
  // mPreloadWanted from preloading under setting 0.
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

// The outputs are written on success alone, so a failed query leaves the caller's values as they
// were.
bool LibraryPreloads::workingSetSize(size_t& minimum, size_t& maximum) {
  SIZE_T low = 0, high = 0;
  if (!GetProcessWorkingSetSize(GetCurrentProcess(), &low, &high)) return false;
  minimum = low;
  maximum = high;
  return true;
}

void LibraryPreloads::setWorkingSetSize(size_t minimum, size_t maximum) {
  SetProcessWorkingSetSize(GetCurrentProcess(), minimum, maximum);
}

LibraryPreloads& mLibraryPreloads() { return g_preloads.get(); }
void mSetLibraryPreloads(LibraryPreloads* preloads) { g_preloads.install(preloads); }
